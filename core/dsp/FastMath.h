#pragma once

#include <juce_core/juce_core.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

// Single-precision transcendental functions for the per-sample paths (saturators, sweeps,
// envelope segments, level detectors), a few times faster than the library's and without
// branches on the data. Each is within a couple of float roundings of the exact value; the bounds
// the tests hold them to are stated with each. A NaN argument gives NaN.
namespace fastmath
{
namespace detail
{
inline uint32_t bitsOf (float x) noexcept
{
    uint32_t b;
    std::memcpy (&b, &x, sizeof b);
    return b;
}

inline float floatOf (uint32_t b) noexcept
{
    float x;
    std::memcpy (&x, &b, sizeof x);
    return x;
}

// Adding and removing 1.5 x 2^23 rounds a float of magnitude below 2^22 to the nearest integer.
constexpr float roundingBias = 12582912.0f;

// The nearest integer to x (|x| below 2^22), as a float and as an int.
inline float nearestInteger (float x, int32_t& n) noexcept
{
    const float biased = x + roundingBias;
    n = (int32_t) (bitsOf (biased) - bitsOf (roundingBias));
    return biased - roundingBias;
}

// p x 2^n for n in -126..127.
inline float timesPowerOfTwo (float p, int32_t n) noexcept
{
    return p * floatOf ((uint32_t) (n + 127) << 23);
}

// The polynomial with coefficients c (highest power first) at x, by Horner's rule.
template <size_t count>
inline float polynomial (float x, const float (&c)[count]) noexcept
{
    float p = c[0];
    for (size_t i = 1; i < count; ++i)
        p = p * x + c[i];
    return p;
}
} // namespace detail

// 2^x. Relative error below 3e-7 (arguments are clamped to -126..126).
inline float exp2 (float x) noexcept
{
    x = x < -126.0f ? -126.0f : (x > 126.0f ? 126.0f : x);
    int32_t exponent;
    const float f = x - detail::nearestInteger (x, exponent);   // -0.5 .. 0.5
    // 2^f, a Chebyshev fit of degree 6 (1.4e-9 relative).
    static constexpr float c[] { 0.00015461444698569129f, 0.0013400428177615838f, 0.0096180566785246381f,
                                 0.055503272266703021f, 0.24022650922288758f, 0.6931472067028326f, 1.0f };
    return detail::timesPowerOfTwo (detail::polynomial (f, c), exponent);
}

// e^x. Relative error below 2.5e-7 (arguments are clamped to -87..88).
inline float exp (float x) noexcept
{
    // e^x = 2^n e^r with n the nearest integer to x / ln 2 and r = x - n ln 2 taken in two parts,
    // so r keeps its precision at any n.
    x = x < -87.0f ? -87.0f : (x > 88.0f ? 88.0f : x);
    int32_t exponent;
    const float n = detail::nearestInteger (x * 1.4426950408889634f, exponent);
    const float r = (x - n * 0.693359375f) + n * 2.1219444005469058e-4f;
    // e^r on |r| <= ln 2 / 2, a Chebyshev fit of degree 6 (2.1e-9).
    static constexpr float c[] { 0.0013942159833661436f, 0.0083759682263114253f, 0.041666340142225576f,
                                 0.16666405302634304f, 0.50000000500187971f, 1.00000004003887f, 1.0f };
    return detail::timesPowerOfTwo (detail::polynomial (r, c), exponent);
}

// log2 (x) for positive x: -infinity at 0, NaN below. Absolute error below 2e-7 + 1e-7 |log2 x|
// (most of it the rounding of the result itself).
inline float log2 (float x) noexcept
{
    // x = m 2^e with m in [sqrt(1/2), sqrt(2)); log2 m = t P(t^2) with t = (m - 1) / (m + 1).
    const uint32_t bits = detail::bitsOf (x);
    const uint32_t offset = bits - 0x3F3504F3u;   // the bits of sqrt(1/2)
    const int32_t exponent = (int32_t) offset >> 23;
    const float m = detail::floatOf (bits - ((uint32_t) exponent << 23));
    const float t = (m - 1.0f) / (m + 1.0f);
    static constexpr float c[] { 0.3407120415619086f, 0.41167376623771059f, 0.57708356600486586f,
                                 0.96179667345154847f, 2.885390081789987f };
    const float result = (float) exponent + t * detail::polynomial (t * t, c);
    return x > 0.0f ? result : (x == 0.0f ? -HUGE_VALF : std::numeric_limits<float>::quiet_NaN());
}

namespace detail
{
// x - round (x), exactly: in [-0.5, 0.5].
inline float cycleFraction (float x) noexcept
{
    int32_t unused;
    return x - nearestInteger (x, unused);
}

// sin (2 pi r) for r in [-0.25, 0.25].
inline float quarterSine (float r) noexcept
{
    // sin (2 pi r) / r as a polynomial in r^2, a Chebyshev fit of degree 5.
    static constexpr float c[] { -14.393966295455941f, 42.009779303153907f, -76.704279876042621f,
                                 81.605226174029661f, -41.341702116744f, 6.2831853070722641f };
    return r * polynomial (r * r, c);
}
} // namespace detail

// sin (2 pi x), x in cycles (|x| below 2^22). Absolute error below 2e-7.
inline float sin2pi (float x) noexcept
{
    // Fold r in [-0.5, 0.5] into [-0.25, 0.25]: sin (2 pi (1/2 - r)) = sin (2 pi r).
    float r = detail::cycleFraction (x);
    const float upper = 0.5f - r, lower = -0.5f - r;
    r = r < upper ? r : upper;
    r = r > lower ? r : lower;
    return detail::quarterSine (r);
}

// cos (2 pi x), x in cycles (|x| below 2^22). Absolute error below 2e-7.
inline float cos2pi (float x) noexcept
{
    // cos (2 pi r) = sin (2 pi (1/4 - |r|)).
    return detail::quarterSine (0.25f - std::fabs (detail::cycleFraction (x)));
}

// The same for a phase kept in double precision: whole cycles are removed in double first, so the
// argument loses nothing to its size (|x| below 2^62).
inline float sin2pi (double x) noexcept
{
    return sin2pi ((float) (x - (double) (int64_t) x));
}

inline float cos2pi (double x) noexcept
{
    return cos2pi ((float) (x - (double) (int64_t) x));
}

// sin (x), x in radians (|x| up to a few thousand). Absolute error below 2e-7 plus the rounding
// of x / 2 pi.
inline float sin (float x) noexcept
{
    return sin2pi (x * (1.0f / juce::MathConstants<float>::twoPi));
}

// tanh (x). Absolute error below 2e-7.
inline float tanh (float x) noexcept
{
    const float a = std::fabs (x);
    // Near zero an odd polynomial (tanh (x) / x in x^2, a Chebyshev fit of degree 5 up to 0.625);
    // further out 1 - 2 / (e^2a + 1). Both are computed and one is chosen, so no branch depends on
    // the signal.
    static constexpr float c[] { -0.0056571351843803915f, 0.020588191454586372f, -0.053720107656628939f,
                                 0.13331114055689769f, -0.33333259862947528f, 0.99999999602272174f };
    const float near = x * detail::polynomial (x * x, c);
    const float far = std::copysign (1.0f - 2.0f / (exp2 (a * 2.8853900817779268f) + 1.0f), x);
    return a < 0.625f ? near : far;
}

// 10^(decibels / 20). Relative error below 1e-6 for |decibels| <= 120.
inline float decibelsToGain (float decibels) noexcept
{
    return exp2 (decibels * 0.16609640474436813f);
}

// 20 log10 (x) for positive x. Absolute error below 6.02 (2e-7 + 1.5e-7 |log2 x|) dB.
inline float gainToDecibels (float x) noexcept
{
    return log2 (x) * 6.0205999132796239f;
}
} // namespace fastmath
