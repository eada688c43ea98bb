#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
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

// |H| at one frequency of the system that turned x into y (any input that excites it, noise or a
// played note): the cross spectrum over the input's power, summed over Hann-windowed segments that
// overlap by half. For a linear system the ratio holds whatever the input's spectrum; segments
// several times the ringing's decay keep what rings across their edges small.
struct Transfer
{
    const std::vector<float>& x;
    const std::vector<float>& y;
    double sampleRate;
    std::vector<double> window;

    Transfer (const std::vector<float>& in, const std::vector<float>& out, double rate, size_t segment)
        : x (in), y (out), sampleRate (rate), window (segment)
    {
        for (size_t n = 0; n < segment; ++n)
            window[n] = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * (double) n / (double) segment);
    }

    double magnitudeAt (double hz) const
    {
        const double w = juce::MathConstants<double>::twoPi * hz / sampleRate;
        const std::complex<double> step (std::cos (w), -std::sin (w));
        std::complex<double> cross (0.0, 0.0);
        double power = 0.0;
        const size_t segment = window.size(), length = std::min (x.size(), y.size());
        for (size_t start = 0; start + segment <= length; start += segment / 2)
        {
            std::complex<double> phasor (1.0, 0.0), in (0.0, 0.0), out (0.0, 0.0);
            for (size_t n = 0; n < segment; ++n)
            {
                const std::complex<double> turned = window[n] * phasor;
                in += (double) x[start + n] * turned;
                out += (double) y[start + n] * turned;
                phasor *= step;
                if ((n & 1023) == 1023)
                    phasor /= std::abs (phasor);
            }
            cross += out * std::conj (in);
            power += std::norm (in);
        }
        return power > 0.0 ? std::abs (cross) / power : 0.0;
    }
};

// The peak of magnitude (hz) within +-range cents of expectedHz: a scan in 5-cent steps, then a
// golden-section search around the best step, to a hundredth of a cent.
template <typename Magnitude>
double peakOf (Magnitude&& magnitude, double expectedHz, double range)
{
    auto at = [&] (double c) { return magnitude (expectedHz * std::exp2 (c / 1200.0)); };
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

// Where an impulse response rings near expectedHz.
inline double peakHz (const std::vector<float>& h, double expectedHz, double sampleRate, double range = 400.0)
{
    return peakOf ([&] (double hz) { return magnitudeAt (h, hz, sampleRate); }, expectedHz, range);
}

// Where the system that turned x into y rings near expectedHz (see Transfer).
inline double transferPeakHz (const std::vector<float>& x, const std::vector<float>& y, double expectedHz, double sampleRate,
                              size_t segment, double range = 400.0)
{
    const Transfer transfer (x, y, sampleRate, segment);
    return peakOf ([&] (double hz) { return transfer.magnitudeAt (hz); }, expectedHz, range);
}
} // namespace resonance
