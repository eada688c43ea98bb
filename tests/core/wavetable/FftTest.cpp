#include "core/dsp/XorShift.h"
#include "core/wavetable/Fft.h"
#include "core/wavetable/FftKernel.h"

#include <gtest/gtest.h>
#include <hwy/targets.h>
#include <juce_core/juce_core.h>

#include <cmath>
#include <cstring>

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
// The textbook scalar transform: bit reversal, then radix-2 stages whose twiddle factors come
// from one running product per stage, then the inverse's division by n. Every wavetable ever
// stored was made by these exact steps, so the transform must give its results to the bit.
std::vector<Complex> plainRadix2 (std::vector<Complex> x, bool inverse)
{
    const size_t n = x.size();
    for (size_t i = 1, j = 0; i < n; ++i)
    {
        size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap (x[i], x[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1)
    {
        const double angle = (inverse ? 2.0 : -2.0) * juce::MathConstants<double>::pi / (double) len;
        const double stepRe = std::cos (angle), stepIm = std::sin (angle);
        double wRe = 1.0, wIm = 0.0;
        for (size_t j = 0; j < len / 2; ++j)
        {
            for (size_t start = 0; start < n; start += len)
            {
                const Complex u = x[start + j], v = x[start + j + len / 2];
                const double tRe = wRe * v.real() - wIm * v.imag();
                const double tIm = wRe * v.imag() + wIm * v.real();
                x[start + j] = { u.real() + tRe, u.imag() + tIm };
                x[start + j + len / 2] = { u.real() - tRe, u.imag() - tIm };
            }
            const double re = wRe * stepRe - wIm * stepIm;
            wIm = wRe * stepIm + wIm * stepRe;
            wRe = re;
        }
    }
    if (inverse)
        for (auto& v : x)
            v *= 1.0 / (double) n;
    return x;
}
} // namespace

TEST (Fft, GivesThePlainScalarTransformBitForBit)
{
    // On every instruction set the butterflies are compiled for, every size up to well past the
    // longest stage kept in a table (4096), both directions, random signals and real ones (frames
    // as the tables transform them).
    for (const int64_t target : hwy::SupportedAndGeneratedTargets())
    {
        hwy::SetSupportedTargetsForTest (target);
        for (size_t n = 2; n <= 65536; n <<= 1)
            for (bool inverse : { false, true })
                for (bool realOnly : { false, true })
                {
                    auto x = randomSignal (n, 999u + (uint32_t) n + (inverse ? 7u : 0u));
                    if (realOnly)
                        for (auto& v : x)
                            v = { v.real(), 0.0 };
                    auto y = x;
                    fft (y, inverse);
                    const auto expected = plainRadix2 (x, inverse);
                    size_t differing = 0;
                    for (size_t k = 0; k < n; ++k)
                        differing += std::memcmp (&y[k], &expected[k], sizeof (Complex)) != 0;
                    EXPECT_EQ (differing, 0u) << fftkernel::targetName() << " n " << n << " inverse " << inverse
                                              << " real " << realOnly;

                    // Written in bit-reversed order by the caller (as the table builders do): the
                    // same bits without the reordering.
                    const uint16_t* order = bitReversedOrder (n);
                    ASSERT_EQ (order == nullptr, n > 4096) << n;
                    if (order == nullptr)
                        continue;
                    std::vector<Complex> z (n);
                    for (size_t i = 0; i < n; ++i)
                        z[order[i]] = x[i];
                    fftOfBitReversed (z, inverse);
                    differing = 0;
                    for (size_t k = 0; k < n; ++k)
                        differing += std::memcmp (&z[k], &expected[k], sizeof (Complex)) != 0;
                    EXPECT_EQ (differing, 0u) << fftkernel::targetName() << " bit-reversed input, n " << n;
                }
    }
    hwy::SetSupportedTargetsForTest (0);
}

TEST (Fft, MatchesNaiveTransformBothDirections)
{
    for (size_t n : { 2u, 4u, 8u, 64u, 256u, 1024u, 2048u })   // 2048: the tables' frame size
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
