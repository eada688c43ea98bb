#pragma once

#include "core/wavetable/Fft.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

// Spectral figures of a rendered tone: how far its strongest non-harmonic component (what folds
// back from above the Nyquist frequency) stays below its strongest harmonic, and its energy in
// third-octave bands.
namespace fxtest
{
// The transform of x[from, from + count) under a Blackman-Harris (4 terms) window, padded with
// zeros to the next power of two: side lobes below -92 dB, so a component 90 dB down is still seen.
inline std::vector<std::complex<double>> blackmanHarrisTransform (const std::vector<float>& x, size_t from, size_t count)
{
    size_t length = 1;
    while (length < count)
        length *= 2;
    std::vector<std::complex<double>> data (length);
    for (size_t i = 0; i < count; ++i)
    {
        const double t = juce::MathConstants<double>::twoPi * (double) i / (double) count;
        const double w = 0.35875 - 0.48829 * std::cos (t) + 0.14128 * std::cos (2.0 * t) - 0.01168 * std::cos (3.0 * t);
        data[i] = w * (double) x[from + i];
    }
    fft (data, false);
    return data;
}

// Blackman-Harris power spectrum of x[from, from + length), length a power of two.
inline std::vector<double> blackmanHarrisPower (const std::vector<float>& x, size_t from, size_t length)
{
    const auto data = blackmanHarrisTransform (x, from, length);
    std::vector<double> power (length / 2);
    for (size_t k = 0; k < power.size(); ++k)
        power[k] = std::norm (data[k]);
    return power;
}

// The strongest component between 20 Hz and the Nyquist frequency that is not a harmonic of f0,
// in dB re the strongest harmonic. Each harmonic owns the bins of its window's main lobe and a
// little more; the search takes the peak power of a lobe's width so that a component is not
// split between bins.
inline double aliasFigureDb (const std::vector<float>& x, size_t from, size_t length, double sampleRate, double f0)
{
    const auto power = blackmanHarrisPower (x, from, length);
    const double binHz = sampleRate / (double) length;
    const int guard = 6;
    std::vector<bool> harmonic (power.size(), false);
    double strongest = 0.0;
    for (double f = f0; f < sampleRate / 2.0; f += f0)
    {
        const int centre = (int) std::lround (f / binHz);
        double lobe = 0.0;
        for (int k = std::max (0, centre - guard); k <= centre + guard && k < (int) power.size(); ++k)
        {
            harmonic[(size_t) k] = true;
            lobe = std::max (lobe, power[(size_t) k]);
        }
        strongest = std::max (strongest, lobe);
    }
    double other = 0.0;
    for (int k = (int) std::ceil (20.0 / binHz) + guard; k < (int) power.size(); ++k)
        if (! harmonic[(size_t) k])
            other = std::max (other, power[(size_t) k]);
    return 10.0 * std::log10 (std::max (other, 1.0e-30) / std::max (strongest, 1.0e-30));
}

// Energy in dB of the third-octave bands centred on 1 kHz x 2^(i / 3) from 31.5 Hz to 16 kHz,
// from a Blackman-Harris-windowed spectrum of x[from, from + count) padded to a power of two (its
// low side lobes keep a strong partial just outside a band out of it). The scale is the same at
// every rate for the same sound: count may be a fixed time at each rate.
inline std::vector<double> thirdOctaveLevelsDb (const std::vector<float>& x, size_t from, size_t count, double sampleRate)
{
    const auto data = blackmanHarrisTransform (x, from, count);
    const size_t length = data.size();
    const double binHz = sampleRate / (double) length;
    std::vector<double> levels;
    for (int band = -15; band <= 12; ++band)
    {
        const double centre = 1000.0 * std::pow (2.0, band / 3.0);
        const double lo = centre * std::pow (2.0, -1.0 / 6.0), hi = centre * std::pow (2.0, 1.0 / 6.0);
        double sum = 1.0e-30;
        for (size_t k = (size_t) std::ceil (lo / binHz); (double) k * binHz < hi && k < length / 2; ++k)
            sum += std::norm (data[k]);
        levels.push_back (10.0 * std::log10 (sum / (double) length / (double) count));
    }
    return levels;
}

// The centre frequency of band i of thirdOctaveLevelsDb.
inline double thirdOctaveCentre (size_t i) { return 1000.0 * std::pow (2.0, ((int) i - 15) / 3.0); }
} // namespace fxtest
