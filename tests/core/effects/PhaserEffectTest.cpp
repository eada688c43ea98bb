#include "core/effects/PhaserEffect.h"
#include "tests/support/EffectHarness.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace
{
// Amplitude ratio of a steady sine through the phaser (mix 0.5, no feedback, slowest LFO
// starting at `phase`), measured on one channel after it settled.
double sineGain (float sampleRate, float depth, double phase, double frequency, bool leftChannel)
{
    PhaserEffect phaser;
    phaser.prepare (sampleRate);
    phaser.reset();
    phaser.phase = phase;
    FxParams p (sampleRate);
    p.set ("pha_depth", depth).set ("pha_feedback", 0.0f).set ("pha_mix", 0.5f).set ("pha_rate", 0.02f);
    auto io = sine (8192, sampleRate, frequency, 0.5f);
    run (phaser, io, p.ctx, { 64, 17, 64, 3 });
    return rms (leftChannel ? io.left : io.right, 4096, 8192) / (0.5 / std::sqrt (2.0));
}
} // namespace

// Six equal first-order all-passes turn 540 degrees at their corner frequency, so an equal
// dry/wet blend has its middle notch exactly there.
TEST (PhaserEffect, NotchFollowsTheSweepBetween220HzAndFourAndAHalfOctavesUp)
{
    const double top = 220.0 * std::pow (2.0, 4.5);
    struct Case { float sr; float depth; double phase; bool left; double notch; };
    const Case cases[] = {
        { 48000.0f, 0.0f, 0.25, true, 220.0 },    // depth 0 holds the 220 Hz setting
        { 48000.0f, 0.0f, 0.6, false, 220.0 },
        { 48000.0f, 1.0f, 0.25, true, top },      // left LFO at its top
        { 48000.0f, 1.0f, 0.75, true, 220.0 },    // and its bottom
        { 48000.0f, 1.0f, 0.0, false, top },      // the right LFO a quarter cycle later
        { 48000.0f, 0.5f, 0.25, true, 220.0 * std::pow (2.0, 2.25) },
        { 44100.0f, 1.0f, 0.25, true, top },
        { 96000.0f, 1.0f, 0.5, false, 220.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.sr << " Hz, depth " << c.depth << ", phase " << c.phase);
        EXPECT_LT (sineGain (c.sr, c.depth, c.phase, c.notch, c.left), 0.03);
        EXPECT_GT (sineGain (c.sr, c.depth, c.phase, c.notch * 1.5, c.left), 0.2);
        EXPECT_GT (sineGain (c.sr, c.depth, c.phase, c.notch / 1.5, c.left), 0.2);
    }
}

TEST (PhaserEffect, RunningLfoSweepsTheNotchThroughAFixedTone)
{
    constexpr float sr = 48000.0f;
    PhaserEffect phaser;
    phaser.prepare (sr);
    phaser.reset();
    FxParams p (sr);
    p.set ("pha_depth", 1.0f).set ("pha_feedback", 0.0f).set ("pha_mix", 0.5f).set ("pha_rate", 2.0f);
    // 1046 Hz is the notch when the sweep is half way, which the LFO crosses twice a cycle.
    auto io = sine (48000, sr, 220.0 * std::pow (2.0, 2.25), 0.5f);
    run (phaser, io, p.ctx);
    double lowest = 1.0, highest = 0.0;
    for (size_t from = 4800; from + 480 <= io.left.size(); from += 240)
    {
        const double level = rms (io.left, from, from + 480) / (0.5 / std::sqrt (2.0));
        lowest = std::min (lowest, level);
        highest = std::max (highest, level);
    }
    EXPECT_LT (lowest, 0.15);
    EXPECT_GT (highest, 0.6);
}

// The saturated feedback turns a lopsided wave into an offset; the swept signal passes a blocker
// before the mix, so the output carries no more offset than the input did.
TEST (PhaserEffect, SaturatedFeedbackLeavesNoOffset)
{
    for (float sr : { 44100.0f, 96000.0f })
    {
        SCOPED_TRACE (sr);
        PhaserEffect phaser;
        phaser.prepare (sr);
        FxParams p (sr);
        p.set ("pha_depth", 0.7f).set ("pha_feedback", 0.95f).set ("pha_mix", 1.0f).set ("pha_rate", 0.5f);
        // A loud pulse with no mean: 4 for a fifth of each 110 Hz cycle, -1 for the rest.
        const int n = (int) (2.0f * sr);
        Stereo io;
        io.left.resize ((size_t) n);
        for (int i = 0; i < n; ++i)
            io.left[(size_t) i] = std::fmod (110.0 * i / sr, 1.0) < 0.2 ? 4.0f : -1.0f;
        io.right = io.left;
        run (phaser, io, p.ctx);
        double sum = 0.0;
        for (int i = n / 2; i < n; ++i)
            sum += io.left[(size_t) i];
        EXPECT_LT (std::abs (sum / (n - n / 2)) / rms (io.left, n / 2, n), 0.01);
    }
}
