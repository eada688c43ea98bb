#include "core/effects/LowPassDecimator.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <iterator>

void LowPassDecimator::design()
{
    // Cutoff halfway between the pass-band edge (0.42 of the base rate) and the stop-band edge
    // (0.5), in cycles per sample at twice the rate; beta 9 keeps the stop band 90 dB down.
    constexpr double cutoff = 0.23, beta = 9.0;
    const double half = 0.5 * (numTaps - 1), centre = half - advance, norm = std::cyl_bessel_i (0.0, beta);
    double values[numTaps], sum = 0.0;
    for (int i = 0; i < numTaps; ++i)
    {
        const double t = i - centre;
        const double sinc = 2.0 * cutoff * (t == 0.0 ? 1.0 : std::sin (juce::MathConstants<double>::twoPi * cutoff * t) / (juce::MathConstants<double>::twoPi * cutoff * t));
        const double r = t / half;
        values[i] = sinc * std::cyl_bessel_i (0.0, beta * std::sqrt (std::max (0.0, 1.0 - r * r))) / norm;
        sum += values[i];
    }
    for (int i = 0; i < numTaps; ++i)
        taps[i] = (float) (values[i] / sum);
    clear();
}

void LowPassDecimator::clear() noexcept
{
    std::fill (std::begin (history), std::end (history), 0.0f);
}

void LowPassDecimator::process (const float* in, int n, float* out) noexcept
{
    n = std::clamp (n, 0, maxBlock);
    constexpr int past = numTaps;
    float line[past + 2 * maxBlock];
    std::copy (std::begin (history), std::end (history), line);
    std::copy (in, in + 2 * n, line + past);

    // Output m is the filter at the first sample of pair m: taps[j] meets line[past + 2 m - j].
    std::fill (out, out + n, 0.0f);
    for (int j = numTaps - 1; j >= 0; --j)
    {
        const float tap = taps[j];
        const float* from = line + past - j;
        for (int m = 0; m < n; ++m)
            out[m] += from[2 * m] * tap;
    }
    std::copy (line + 2 * n, line + 2 * n + past, history);
}
