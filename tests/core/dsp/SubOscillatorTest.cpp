#include "core/dsp/SubOscillator.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cmath>
#include <vector>

namespace
{

struct SubRender
{
    std::vector<float> left, right, mono;
    double phase = 0.0;
};

SubRender renderSubFor (SubShape shape, float frequency, int n, float level = 1.0f, float pan = 0.0f, float rate = 48000.0f)
{
    SubRender r { std::vector<float> ((size_t) n), std::vector<float> ((size_t) n), std::vector<float> ((size_t) n) };
    for (int i = 0; i < n; i += 16)
        renderSub (r.phase, shape, frequency, level, pan, rate, r.left.data() + i, r.right.data() + i, r.mono.data() + i,
                   std::min (16, n - i));
    return r;
}
} // namespace

TEST (SubOscillator, PlaysItsFrequencyUpToTheLimit)
{
    struct Case { float frequency, rate; double expectedIncrement; };
    const Case cases[] = { { 110.0f, 48000.0f, 110.0 / 48000.0 }, { 55.0f, 44100.0f, 55.0 / 44100.0 },
                           { 30000.0f, 48000.0f, 0.45 }, { 100000.0f, 96000.0f, 0.45 } };
    for (const auto& c : cases)
    {
        const int n = 4800;
        const auto r = renderSubFor (SubShape::sine, c.frequency, n, 1.0f, 0.0f, c.rate);
        const double cycles = c.expectedIncrement * n;
        const double offset = r.phase - cycles;   // a whole number of cycles when the rate is right
        EXPECT_NEAR (offset, std::round (offset), 1e-9) << c.frequency;
        EXPECT_GE (r.phase, 0.0);
        EXPECT_LT (r.phase, 1.0);
    }
}

TEST (SubOscillator, ShapesAndCentreGain)
{
    // At pan 0 both channels carry the wave at the level; mono is the unscaled wave.
    const auto sine = renderSubFor (SubShape::sine, 100.0f, 480, 0.5f);
    const auto triangle = renderSubFor (SubShape::triangle, 100.0f, 480);
    for (int i = 0; i < 480; ++i)
    {
        const double t = 100.0 * i / 48000.0;
        ASSERT_NEAR (sine.mono[(size_t) i], std::sin (2 * juce::MathConstants<double>::pi * t), 1e-5);
        ASSERT_NEAR (sine.left[(size_t) i], 0.5 * std::sin (2 * juce::MathConstants<double>::pi * t), 1e-5);
        ASSERT_NEAR (sine.right[(size_t) i], 0.5 * std::sin (2 * juce::MathConstants<double>::pi * t), 1e-5);
        ASSERT_NEAR (triangle.mono[(size_t) i], t < 0.5 ? 4 * t - 1 : 3 - 4 * t, 1e-5);
    }

    // Saw and square below the pitch where band-limited cycles take over: the corrections smooth
    // only the samples next to a jump; elsewhere the plain shapes, and the whole cycle stays
    // within the ideal range.
    const float frequency = 240.0f;   // 200 samples per cycle, dt = 0.005
    const auto saw = renderSubFor (SubShape::saw, frequency, 1000);
    const auto square = renderSubFor (SubShape::square, frequency, 1000);
    for (int i = 0; i < 1000; ++i)
    {
        const double t = std::fmod (frequency * i / 48000.0, 1.0);
        const bool nearJump = t < 0.0051 || t > 0.9949;
        const bool nearMid = std::abs (t - 0.5) < 0.0051;
        if (! nearJump)
            ASSERT_NEAR (saw.mono[(size_t) i], 2 * t - 1, 1e-4) << i;
        if (! nearJump && ! nearMid)
            ASSERT_NEAR (square.mono[(size_t) i], t < 0.5 ? 1.0 : -1.0, 1e-4) << i;
        ASSERT_LE (std::abs (saw.mono[(size_t) i]), 1.0f + 1e-5f);
        ASSERT_LE (std::abs (square.mono[(size_t) i]), 1.0f + 1e-5f);
    }
}

TEST (SubOscillator, PanIsEqualPower)
{
    const auto hardRight = renderSubFor (SubShape::sine, 100.0f, 64, 1.0f, 1.0f);
    for (int i = 0; i < 64; ++i)
    {
        ASSERT_NEAR (hardRight.left[(size_t) i], 0.0f, 1e-6);
        ASSERT_NEAR (hardRight.right[(size_t) i], std::sqrt (2.0) * hardRight.mono[(size_t) i], 1e-5);
    }
}
