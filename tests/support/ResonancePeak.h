#pragma once

#include <juce_core/juce_core.h>

#include <cmath>
#include <complex>
#include <vector>

// Where a resonant filter actually rings: the peak of the magnitude of its impulse response's
// spectrum near an expected frequency, to a small fraction of a cent.
namespace resonance
{
// |DFT| of h at one frequency (a rotating phasor, renormalised now and then).
inline double magnitudeAt (const std::vector<float>& h, double hz, double sampleRate)
{
    const double w = juce::MathConstants<double>::twoPi * hz / sampleRate;
    const std::complex<double> step (std::cos (w), -std::sin (w));
    std::complex<double> phasor (1.0, 0.0), sum (0.0, 0.0);
    for (size_t n = 0; n < h.size(); ++n)
    {
        sum += (double) h[n] * phasor;
        phasor *= step;
        if ((n & 1023) == 1023)
            phasor /= std::abs (phasor);
    }
    return std::abs (sum);
}

inline double cents (double hz, double reference) { return 1200.0 * std::log2 (hz / reference); }

// The peak within +-range cents of expectedHz: a scan in 5-cent steps, then a golden-section
// search around the best step.
inline double peakHz (const std::vector<float>& h, double expectedHz, double sampleRate, double range = 400.0)
{
    auto at = [&] (double c) { return magnitudeAt (h, expectedHz * std::exp2 (c / 1200.0), sampleRate); };
    double best = -range, bestMagnitude = -1.0;
    for (double c = -range; c <= range; c += 5.0)
        if (const double m = at (c); m > bestMagnitude)
        {
            bestMagnitude = m;
            best = c;
        }

    const double ratio = (std::sqrt (5.0) - 1.0) / 2.0;
    double lo = best - 5.0, hi = best + 5.0;
    double x1 = hi - ratio * (hi - lo), x2 = lo + ratio * (hi - lo);
    double m1 = at (x1), m2 = at (x2);
    while (hi - lo > 0.01)
    {
        if (m1 < m2)
        {
            lo = x1;
            x1 = x2;
            m1 = m2;
            x2 = lo + ratio * (hi - lo);
            m2 = at (x2);
        }
        else
        {
            hi = x2;
            x2 = x1;
            m2 = m1;
            x1 = hi - ratio * (hi - lo);
            m1 = at (x1);
        }
    }
    return expectedHz * std::exp2 ((lo + hi) / 2400.0);
}
} // namespace resonance
