#include "core/resampling/WindowedSinc.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double pi = juce::MathConstants<double>::pi, twoPi = juce::MathConstants<double>::twoPi;

// The windowed sinc value s at x taps from the centre of a window half `half` taps wide.
double windowed (const SincWindow& window, double s, double x, double half)
{
    if (window.shape == SincWindow::Shape::kaiser)
    {
        const double r = x / half;
        return s * std::cyl_bessel_i (0.0, window.beta * std::sqrt (std::max (0.0, 1.0 - r * r))) / std::cyl_bessel_i (0.0, window.beta);
    }
    const double position = (x + half) / (2.0 * half);   // 0 at the first tap, 1 at the last
    return s * (0.42 - 0.5 * std::cos (twoPi * position) + 0.08 * std::cos (2.0 * twoPi * position));
}
} // namespace

namespace
{
// The unnormalised tap i of the filter.
struct Taps
{
    const SincLowPass& spec;
    int n = std::max (spec.numTaps, 1);
    double half = 0.5 * (n - 1), centre = half - spec.advance;

    double at (int i) const
    {
        const double x = i - centre;
        if (spec.exactHalfBandZeros && x != 0.0 && std::fmod (x, 2.0) == 0.0)
            return 0.0;
        const double sinc = x == 0.0 ? 2.0 * spec.cutoff : std::sin (twoPi * spec.cutoff * x) / (pi * x);
        return windowed (spec.window, sinc, x, half);
    }

    double sum() const
    {
        double total = 0.0;
        for (int i = 0; i < n; ++i)
            total += at (i);
        return total;
    }
};
} // namespace

std::vector<double> designLowPass (const SincLowPass& spec)
{
    const Taps design { spec };
    const double sum = design.sum();
    std::vector<double> taps ((size_t) design.n);
    for (int i = 0; i < design.n; ++i)
        taps[(size_t) i] = design.at (i) / sum;
    return taps;
}

void designLowPass (const SincLowPass& spec, float* out)
{
    // Two passes rather than a buffer of doubles: an analysis filter may be long.
    const Taps design { spec };
    const double sum = design.sum();
    for (int i = 0; i < design.n; ++i)
        out[i] = (float) (design.at (i) / sum);
}
