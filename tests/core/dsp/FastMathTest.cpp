/*
 * Measures each fastmath approximation against the double-precision standard library over the
 * input ranges the file's comments give. It then pins exact results at special points and the
 * handling of NaN, zero, negative and extreme inputs. sweep evaluates a million and one evenly
 * spaced float inputs and keeps the worst absolute error, where it occurred, and the worst
 * relative error; each test compares these with fixed bounds.
 */
#include "core/dsp/FastMath.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cmath>
#include <functional>
#include <limits>

// Each fast function against the library's double-precision value over the range the engine
// feeds it, sampled densely (a million points, plus the ends), with the bound its header states.
namespace
{
// Results of one sweep. at is the input with the worst absolute error; the worst relative error
// has no recorded position.
struct Sweep
{
    double worstAbsolute = 0.0, worstRelative = 0.0;
    double at = 0.0;
};

Sweep sweep (double from, double to, const std::function<float (float)>& fast, const std::function<double (double)>& exact)
{
    Sweep s;
    constexpr int points = 1000000;
    for (int i = 0; i <= points; ++i)
    {
        // i runs to points inclusive so both ends are tested. The input is rounded to float before
        // either function sees it, so both are evaluated at the same value.
        const float x = (float) (from + (to - from) * i / points);
        const double want = exact ((double) x);
        const double got = fast (x);
        const double absolute = std::abs (got - want);
        // The denominator is floored at 1e-30, so an exact result of zero, such as a sine at 0,
        // does not divide by zero.
        const double relative = absolute / std::max (std::abs (want), 1e-30);
        if (absolute > s.worstAbsolute)
        {
            s.worstAbsolute = absolute;
            s.at = x;
        }
        s.worstRelative = std::max (s.worstRelative, relative);
    }
    return s;
}

constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
} // namespace

TEST (FastMath, Exp2AndExp)
{
    const auto e2 = sweep (-40.0, 40.0, fastmath::exp2, [] (double x) { return std::exp2 (x); });
    // The error is relative because exp2 spans 2^-40 to 2^40 over this range.
    EXPECT_LT (e2.worstRelative, 3e-7) << e2.at;
    // Envelope segments: e^x for x in -6..0; saturators up to |x| = 20.
    const auto e = sweep (-80.0, 80.0, fastmath::exp, [] (double x) { return std::exp (x); });
    EXPECT_LT (e.worstRelative, 2.5e-7) << e.at;
    const auto segment = sweep (-6.0, 0.0, fastmath::exp, [] (double x) { return std::exp (x); });
    EXPECT_LT (segment.worstRelative, 2.5e-7) << segment.at;

    EXPECT_EQ (fastmath::exp2 (0.0f), 1.0f);
    EXPECT_EQ (fastmath::exp2 (10.0f), 1024.0f);
    // Very negative inputs are clamped, so the result stays a positive normal number.
    EXPECT_GT (fastmath::exp2 (-1000.0f), 0.0f);   // clamped, never 0 or a denormal
    EXPECT_TRUE (std::isfinite (fastmath::exp2 (1000.0f)));
    // NaN input gives NaN output.
    EXPECT_TRUE (std::isnan (fastmath::exp2 (notANumber)));
}

TEST (FastMath, Log2AndDecibels)
{
    // Detector levels run from 1e-9 (the floor) to a few units.
    for (auto [from, to] : { std::pair { 1e-9, 1e-6 }, std::pair { 1e-6, 1e-3 }, std::pair { 1e-3, 1.0 }, std::pair { 1.0, 64.0 } })
    {
        // The bound grows with the result's own rounding.
        const double largest = std::max (std::abs (std::log2 (from)), std::abs (std::log2 (to)));
        const auto l = sweep (from, to, fastmath::log2, [] (double x) { return std::log2 (x); });
        // The bound is 2e-7 plus 1e-7 per unit of the largest |log2| at either end. For 1e-9 to
        // 1e-6, that largest value is about 29.9, giving a bound of about 3.2e-6.
        EXPECT_LT (l.worstAbsolute, 2e-7 + 1e-7 * largest) << l.at;
        const auto db = sweep (from, to, fastmath::gainToDecibels, [] (double x) { return 20.0 * std::log10 (x); });
        // Decibels are 20 log10 x, or about 6.02 × log2 x, so the log2 bound is scaled by 6.02
        // with a slightly larger per-unit term.
        EXPECT_LT (db.worstAbsolute, 6.02 * (2e-7 + 1.5e-7 * largest)) << db.at;
    }
    EXPECT_EQ (fastmath::log2 (1.0f), 0.0f);
    EXPECT_EQ (fastmath::log2 (0.25f), -2.0f);
    EXPECT_TRUE (std::isnan (fastmath::log2 (notANumber)));
    EXPECT_TRUE (std::isnan (fastmath::log2 (-1.0f)));
    // Zero gives negative infinity and a negative input gives NaN.
    EXPECT_EQ (fastmath::log2 (0.0f), -HUGE_VALF);

    // From -120 to 120 dB the gain runs from 1e-6 to 1e6, so the check is relative.
    const auto gain = sweep (-120.0, 120.0, fastmath::decibelsToGain, [] (double x) { return std::pow (10.0, x / 20.0); });
    EXPECT_LT (gain.worstRelative, 1e-6) << gain.at;
}

TEST (FastMath, SinesInCyclesAndRadians)
{
    const auto s = sweep (-4.0, 4.0, [] (float x) { return fastmath::sin2pi (x); }, [] (double x) { return std::sin (juce::MathConstants<double>::twoPi * x); });
    EXPECT_LT (s.worstAbsolute, 2e-7) << s.at;
    const auto c = sweep (-4.0, 4.0, [] (float x) { return fastmath::cos2pi (x); }, [] (double x) { return std::cos (juce::MathConstants<double>::twoPi * x); });
    EXPECT_LT (c.worstAbsolute, 2e-7) << c.at;
    // Radians, as the wavefolders use them (up to about 40).
    const auto r = sweep (-40.0, 40.0, fastmath::sin, [] (double x) { return std::sin (x); });
    // The bound grows with input size: at 40 rad it is 2e-7 + 4.8e-6.
    EXPECT_LT (r.worstAbsolute, 2e-7 + 40.0 * 1.2e-7) << r.at;

    // Phases kept in double precision, far from zero.
    double worstDouble = 0.0;
    for (int i = 0; i < 100000; ++i)
    {
        // x is a double near a million cycles, so this exercises the double overloads of sin2pi
        // and cos2pi.
        const double x = 1.0e6 + i * 0.0123457;
        worstDouble = std::max ({ worstDouble, std::abs (fastmath::sin2pi (x) - std::sin (juce::MathConstants<double>::twoPi * x)),
                                  std::abs (fastmath::cos2pi (x) - std::cos (juce::MathConstants<double>::twoPi * x)) });
    }
    EXPECT_LT (worstDouble, 5e-7);

    EXPECT_EQ (fastmath::sin2pi (0.0f), 0.0f);
    // A quarter cycle gives the peak.
    EXPECT_NEAR (fastmath::sin2pi (0.25f), 1.0f, 1e-7);
    EXPECT_NEAR (fastmath::sin2pi (-0.25f), -1.0f, 1e-7);
    EXPECT_TRUE (std::isnan (fastmath::sin2pi (notANumber)));
}

TEST (FastMath, Tanh)
{
    const auto t = sweep (-20.0, 20.0, fastmath::tanh, [] (double x) { return std::tanh (x); });
    EXPECT_LT (t.worstAbsolute, 2e-7) << t.at;
    // Small signals keep their relative precision.
    const auto small = sweep (-1e-3, 1e-3, fastmath::tanh, [] (double x) { return std::tanh (x); });
    // Near zero tanh x is close to x, so the check is relative to keep small signals exact in
    // proportion.
    EXPECT_LT (small.worstRelative, 2e-7) << small.at;

    EXPECT_EQ (fastmath::tanh (0.0f), 0.0f);
    // Large inputs saturate to exactly ±1.
    EXPECT_EQ (fastmath::tanh (100.0f), 1.0f);
    EXPECT_EQ (fastmath::tanh (-100.0f), -1.0f);
    for (float x = -12.0f; x < 12.0f; x += 0.001f)
    {
        // Odd symmetry must be exact, and the magnitude must never exceed 1 anywhere on the grid.
        ASSERT_EQ (fastmath::tanh (-x), -fastmath::tanh (x)) << x;
        ASSERT_LE (std::abs (fastmath::tanh (x)), 1.0f) << x;
    }
    EXPECT_TRUE (std::isnan (fastmath::tanh (notANumber)));
}
