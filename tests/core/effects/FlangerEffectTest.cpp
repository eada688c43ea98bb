/*
 * Runs a tiny impulse or steady DC fully wet through a flanger and reads off where the echoes
 * land, testing its shortest delay, the sweep and stereo offset of its LFO, the sign of its
 * feedback and the saturation of what is fed back. flangerImpulse builds a fresh, prepared and
 * reset flanger for every case, then forces the LFO phase. The very slow rate keeps the delay
 * nearly still over a run of a few hundred samples, so the centroid of each channel's response
 * shows the delay at that phase.
 */
#include "core/effects/FlangerEffect.h"
#include "tests/support/EffectHarness.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace
{
// A small impulse keeps the saturating feedback write linear.
constexpr float impulse = 0.001f;

// The phase is written after reset(), so the run starts from the chosen LFO position.
Stereo flangerImpulse (float sampleRate, float depth, float feedback, double phase, size_t length)
{
    FlangerEffect flanger;
    flanger.prepare (sampleRate);
    flanger.reset();
    flanger.phase = phase;
    FxParams p (sampleRate);
    p.set ("fla_depth", depth).set ("fla_feedback", feedback).set ("fla_mix", 1.0f).set ("fla_rate", 0.02f);
    Stereo io (length);
    io.left[0] = io.right[0] = impulse;
    // The step list puts block boundaries at uneven places, including single-sample steps.
    run (flanger, io, p.ctx, { 63, 1, 64 });
    return io;
}
} // namespace

// The delay is read before the sample is written: a tap d samples back answers d samples late.
TEST (FlangerEffect, ShortestDelayIsHalfAMillisecondPlusOneSample)
{
    for (float sr : { 22050.0f, 44100.0f, 48000.0f, 192000.0f })
    {
        const auto io = flangerImpulse (sr, 0.0f, 0.0f, 0.4, 400);
        // At 48 kHz: 0.0005 * 48000 + 1 = 25 samples. The centroid window ends 5 samples later, so
        // a single echo sits inside it.
        const double tap = 0.0005f * sr + 1.0f;
        EXPECT_FLOAT_EQ (io.left[0], impulse * 0.5f);   // (u + x) / 2 with nothing delayed yet
        EXPECT_NEAR (centroid (io.left, 1, (int) tap + 5), tap, 0.01) << sr;
        EXPECT_NEAR (centroid (io.right, 1, (int) tap + 5), tap, 0.01) << sr;
    }
}

TEST (FlangerEffect, SweepAddsUpToSixMillisecondsWithRightChannelAQuarterLater)
{
    constexpr float sr = 48000.0f;
    // At 48 kHz the minimum is 25 samples and the span 288, so the top of the sweep is at 313
    // samples.
    const double minimum = 0.0005f * sr + 1.0f, span = 0.006 * sr;
    struct Case { double phase; double left, right; };
    // A negative expected delay marks the channel this case doesn't check; the loop below skips
    // it.
    const Case cases[] = {
        { 0.0, minimum, -1.0 },              // left LFO at its bottom
        { 0.5, minimum + span, -1.0 },       // and at its top
        { 0.25, -1.0, minimum + span },      // right one a quarter cycle later
        { 0.75, -1.0, minimum },
    };
    for (const auto& c : cases)
    {
        const auto io = flangerImpulse (sr, 1.0f, 0.0f, c.phase, 800);
        if (c.left > 0.0)
            EXPECT_NEAR (centroid (io.left, 1, 800), c.left, 0.05) << c.phase;
        if (c.right > 0.0)
            EXPECT_NEAR (centroid (io.right, 1, 800), c.right, 0.05) << c.phase;
    }
}

TEST (FlangerEffect, FeedbackRecirculatesWithItsSign)
{
    constexpr float sr = 48000.0f;
    const int d = 25;   // 0.5 ms + 1 sample
    for (float feedback : { 0.5f, -0.5f, 0.95f, -0.95f })
    {
        const auto io = flangerImpulse (sr, 0.0f, feedback, 0.0, 200);
        EXPECT_NEAR (io.left[(size_t) d], impulse * 0.5f, 1e-6f);
        for (int echo = 2; echo <= 4; ++echo)
        {
            // With feedback -0.5, echo 2 is 0.001 * 0.5 * -0.5 = -0.00025, so the sign alternates
            // from echo to echo.
            const float expected = impulse * 0.5f * std::pow (feedback, (float) (echo - 1));
            EXPECT_NEAR (io.left[(size_t) (echo * d)], expected, 1e-6f) << feedback << " echo " << echo;
        }
        // With depth 0 the delay is a whole 25 samples, so every sample off a multiple of d must
        // stay silent.
        for (int i = 1; i < 200; ++i)
            if (i % d != 0)
                EXPECT_NEAR (io.left[(size_t) i], 0.0f, 1e-8f) << i;
    }
}

TEST (FlangerEffect, FedBackSignalSaturates)
{
    constexpr float sr = 48000.0f;
    FlangerEffect flanger;
    flanger.prepare (sr);
    flanger.reset();
    FxParams p (sr);
    p.set ("fla_depth", 0.0f).set ("fla_feedback", 0.95f).set ("fla_mix", 1.0f);
    Stereo io (48000);
    for (size_t i = 0; i < io.left.size(); ++i)
        io.left[i] = io.right[i] = 1.0f;   // DC would build up to 20 without the saturation
    run (flanger, io, p.ctx);
    for (float v : io.left)
        ASSERT_LE (std::abs (v), 1.0f);
    // The last sample stays close to 1: the saturation caps the build-up without choking the
    // signal.
    EXPECT_GT (io.left.back(), 0.9f);
}
