#include "core/dsp/XorShift.h"
#include "core/wavetable/Fft.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cmath>

namespace
{
using Complex = std::complex<double>;

std::vector<Complex> randomSignal (size_t n, uint32_t seed)
{
    std::vector<Complex> x (n);
    for (auto& v : x)
    {
        const double re = xorshiftBipolar (seed);
        v = { re, (double) xorshiftBipolar (seed) };
    }
    return x;
}

std::vector<Complex> naiveDft (const std::vector<Complex>& x, bool inverse)
{
    const size_t n = x.size();
    std::vector<Complex> out (n);
    const double sign = inverse ? 1.0 : -1.0;
    for (size_t k = 0; k < n; ++k)
    {
        Complex sum;
        for (size_t i = 0; i < n; ++i)
            sum += x[i] * std::polar (1.0, sign * 2.0 * juce::MathConstants<double>::pi * (double) ((k * i) % n) / (double) n);
        out[k] = inverse ? sum / (double) n : sum;
    }
    return out;
}
} // namespace

TEST (Fft, MatchesNaiveTransformBothDirections)
{
    for (size_t n : { 2u, 8u, 64u, 256u, 1024u })   // 1024: a stage longer than one twiddle run
        for (bool inverse : { false, true })
        {
            const auto x = randomSignal (n, 12345u + (uint32_t) n);
            auto y = x;
            fft (y, inverse);
            const auto expected = naiveDft (x, inverse);
            for (size_t k = 0; k < n; ++k)
                ASSERT_LT (std::abs (y[k] - expected[k]), 1e-9) << "n " << n << " inverse " << inverse << " bin " << k;
        }
}

TEST (Fft, RoundTripRestoresTheSignal)
{
    const auto x = randomSignal (32768, 777u);
    auto y = x;
    fft (y, false);
    fft (y, true);
    double worst = 0.0;
    for (size_t i = 0; i < x.size(); ++i)
        worst = std::max (worst, std::abs (y[i] - x[i]));
    EXPECT_LT (worst, 1e-10);   // the twiddle recurrence accumulates rounding over 15 passes
}

TEST (Fft, SineOfAmplitudeMLandsInTheNegativeImaginaryPart)
{
    // The spectrum convention: after scaling by 2/N, a sine of amplitude m at harmonic h is (0, -m)
    // and a cosine is (m, 0).
    constexpr size_t n = 2048;
    std::vector<Complex> x (n);
    for (size_t i = 0; i < n; ++i)
        x[i] = 0.75 * std::sin (2.0 * juce::MathConstants<double>::pi * 3.0 * (double) i / n) + 0.25 * std::cos (2.0 * juce::MathConstants<double>::pi * 5.0 * (double) i / n);
    fft (x, false);
    const Complex h3 = x[3] * (2.0 / n), h5 = x[5] * (2.0 / n);
    EXPECT_NEAR (h3.real(), 0.0, 1e-12);
    EXPECT_NEAR (h3.imag(), -0.75, 1e-12);
    EXPECT_NEAR (h5.real(), 0.25, 1e-12);
    EXPECT_NEAR (h5.imag(), 0.0, 1e-12);
}
