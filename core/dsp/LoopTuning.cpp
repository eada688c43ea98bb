#include "core/dsp/LoopTuning.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <complex>

namespace
{
using Complex = std::complex<double>;

struct Loop
{
    double feedback, coefficient, direct;

    // |out / input|^2 at w (radians per sample) for a read at `distance` samples.
    double power (double w, double distance) const noexcept
    {
        const double whole = std::floor (distance), f = distance - whole;
        const Complex back = std::polar (1.0, -w);   // one sample of delay
        const Complex read = ((1.0 - f) + f * back) * std::polar (1.0, -w * whole);
        const Complex lowPass = coefficient / (1.0 - (1.0 - coefficient) * back);
        return std::norm (direct + read / (1.0 - feedback * lowPass * read));
    }
};
} // namespace

float loopDelayForPeriod (float period, float feedback, float coefficient, float direct, float shortest) noexcept
{
    if (! (period > shortest))
        return shortest;

    const double w = juce::MathConstants<double>::twoPi / (double) period;
    const double sinW = std::sin (w), cosW = std::cos (w);
    const double b = std::clamp ((double) coefficient, 1.0e-6, 1.0);

    // Phase delay of the low-pass b / (1 - (1 - b) z^-1) at w.
    const double pole = 1.0 - b;
    const double wanted = (double) period - std::atan2 (pole * sinW, 1.0 - pole * cosW) / w;

    // A read at whole + f delays by whole + (phase delay of (1 - f) + f z^-1), which is f only at
    // low frequencies: solve whole + delay (f) = wanted. The difference from f is small and smooth,
    // so a few fixed-point steps settle it.
    double distance = wanted;
    for (int step = 0; step < 3 && distance > 0.0; ++step)
    {
        const double f = distance - std::floor (distance);
        distance = wanted + f - std::atan2 (f * sinW, 1.0 - f + f * cosW) / w;
    }

    // The loop now turns by one period at w, but a loop that loses more at higher frequencies
    // peaks a little below that. Fit a parabola to the log response around w, and lengthen or
    // shorten the loop by the peak's relative offset (the loop's whole delay is about a period).
    const Loop loop { std::clamp ((double) feedback, 0.0, 0.9999), b, (double) direct };
    constexpr double delta = 1.0e-6;
    for (int step = 0; step < 3 && distance > (double) shortest; ++step)
    {
        const double below = std::log (loop.power (w * (1.0 - delta), distance));
        const double at = std::log (loop.power (w, distance));
        const double above = std::log (loop.power (w * (1.0 + delta), distance));
        const double curvature = below - 2.0 * at + above;
        if (! (curvature < 0.0))
            break;   // not at a peak: keep what the phase gave
        const double offset = delta * (below - above) / (2.0 * curvature);   // relative, peak minus w
        if (! (std::abs (offset) < 0.05))
            break;
        distance += offset * (double) period;
        if (std::abs (offset) < 1.0e-7)
            break;
    }
    return std::max ((float) distance, shortest);
}
