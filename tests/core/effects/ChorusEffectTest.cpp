#include "core/effects/ChorusEffect.h"
#include "tests/support/EffectHarness.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace
{
// Impulse response of a prepared chorus (mix 1, slowest rate) whose LFO starts at `phase`.
Stereo chorusImpulse (float sampleRate, float depth, double phase)
{
    ChorusEffect chorus;
    chorus.prepare (sampleRate);
    chorus.reset();
    chorus.phase = phase;
    FxParams p (sampleRate);
    p.set ("cho_depth", depth).set ("cho_mix", 1.0f).set ("cho_rate", 0.05f);
    Stereo io ((size_t) (0.03f * sampleRate));
    io.left[0] = io.right[0] = 1.0f;
    run (chorus, io, p.ctx, { 37, 64, 5 });
    return io;
}
} // namespace

// The line is written before it is read, so a voice d samples behind the write position
// answers an impulse d - 1 samples later.
TEST (ChorusEffect, FixedDoublerAtElevenAndFifteenMilliseconds)
{
    for (float sr : { 44100.0f, 48000.0f, 96000.0f })
    {
        const auto io = chorusImpulse (sr, 0.0f, 0.3);
        const double b = 0.011f * sr - 1.0f, a = 0.011f * 1.37f * sr - 1.0f;
        for (const auto* channel : { &io.left, &io.right })
        {
            EXPECT_NEAR (centroid (*channel, (int) b - 3, (int) b + 4), b, 0.01) << sr;
            EXPECT_NEAR (centroid (*channel, (int) a - 3, (int) a + 4), a, 0.01) << sr;
            double total = 0.0;
            for (float v : *channel)
                total += v;
            EXPECT_NEAR (total, 1.0, 2e-3);   // two voices of one half each, nothing else
            EXPECT_EQ ((*channel)[0], 0.0f);  // mix 1 leaves no dry signal
        }
    }
}

TEST (ChorusEffect, SweepSpreadsVoicesSixMillisecondsInOppositePhase)
{
    constexpr float sr = 48000.0f;
    const double span = 0.006 * sr, b = 0.011f * sr - 1.0f, a = 0.011f * 1.37f * sr - 1.0f;
    struct Case { double phase; bool leftChannel; double tapB, tapA; };
    const Case cases[] = {
        { 0.25, true, b + span, a },   // left LFO at its top: voice B longest, voice A shortest
        { 0.75, true, b, a + span },   // and at its bottom
        { 0.0, false, b + span, a },   // the right LFO is a quarter cycle later
        { 0.5, false, b, a + span },
    };
    for (const auto& c : cases)
    {
        const auto io = chorusImpulse (sr, 1.0f, c.phase);
        const auto& channel = c.leftChannel ? io.left : io.right;
        EXPECT_NEAR (centroid (channel, (int) c.tapB - 3, (int) c.tapB + 4), c.tapB, 0.05) << c.phase;
        EXPECT_NEAR (centroid (channel, (int) c.tapA - 3, (int) c.tapA + 4), c.tapA, 0.05) << c.phase;
    }
}

TEST (ChorusEffect, RunningLfoMovesTheTaps)
{
    constexpr float sr = 48000.0f;
    ChorusEffect chorus;
    chorus.prepare (sr);
    chorus.reset();
    FxParams p (sr);
    p.set ("cho_depth", 0.3f).set ("cho_mix", 1.0f).set ("cho_rate", 5.0f);
    // Impulses a quarter LFO cycle apart; each one's voice B lies between 11 ms and 12.8 ms.
    Stereo io (9600);
    io.left[0] = io.left[2400] = 1.0f;
    run (chorus, io, p.ctx, { 64 });
    const double low = 0.011 * sr - 1.0, high = low + 0.3 * 0.006 * sr;
    const double first = centroid (io.left, (int) low - 2, (int) high + 3);
    const double second = centroid (io.left, 2400 + (int) low - 2, 2400 + (int) high + 3) - 2400.0;
    EXPECT_GT (first, low - 1.0);
    EXPECT_LT (first, high + 1.0);
    EXPECT_GT (second, low - 1.0);
    EXPECT_LT (second, high + 1.0);
    EXPECT_GT (std::abs (second - first), 0.25 * (high - low));
}

TEST (ChorusEffect, MixBlendsDryAndWet)
{
    const auto io = [] {
        ChorusEffect chorus;
        chorus.prepare (48000.0f);
        chorus.reset();
        FxParams p (48000.0f);
        p.set ("cho_depth", 0.0f).set ("cho_mix", 0.25f);
        Stereo s (1000);
        s.left[0] = 1.0f;
        run (chorus, s, p.ctx);
        return s;
    }();
    EXPECT_FLOAT_EQ (io.left[0], 0.75f);
    EXPECT_NEAR (io.left[527], 0.125f, 1e-5);
    for (float v : io.right)
        EXPECT_EQ (v, 0.0f);
}
