/*
 * Exercises Envelope, a per-sample ADSR generator: its idle default, the curve shaping, segment
 * lengths at 48 kHz, zero-length segments, retrigger and release from the current level, and
 * whether the block methods render and advance agree with repeated step. Tests configure it
 * through setParameters, drive it with trigger, step and enterRelease, and read its public fields
 * stage, level, time and startLevel directly. They also write stage, level, curve and sustain
 * directly to set up states.
 */
#include "core/dsp/Envelope.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Builds an envelope at 48 kHz from attack, decay, sustain, release and curve, in that order.
Envelope makeEnvelope (float a, float d, float s, float r, float c)
{
    Envelope env;
    env.setParameters (a, d, s, r, c, 48000.0f);
    return env;
}

// Number of steps until the envelope reaches the given stage.
int stepsUntil (Envelope& env, int stage, int limit = 10000000)
{
    // Counting starts at 1, so the result is the number of step calls including the one that
    // entered the stage. It is -1 if the stage is not reached within limit steps.
    for (int i = 1; i <= limit; ++i)
    {
        env.step();
        if (env.stage == stage)
            return i;
    }
    return -1;
}
} // namespace

TEST (Envelope, NewEnvelopeIsIdleAt48k)
{
    Envelope env;
    EXPECT_EQ (env.stage, Envelope::idle);
    EXPECT_EQ (env.sampleRate, 48000.0f);
    // An idle envelope outputs 0.
    EXPECT_EQ (env.step(), 0.0f);
}

TEST (Envelope, CurveShape)
{
    Envelope env;
    struct Case { float curve, x, expected; };
    // The expected values follow (1 - e^(-a x)) / (1 - e^(-a)) with a = 6 × curve. For example,
    // curve 0.6 gives a = 3.6, and x = 0.5 gives 0.858149. A curve at or below 0, or an a under
    // 0.001, stays linear.
    const Case cases[] = {
        { 0.6f, 0.5f, 0.858149f },   // (1 - e^-1.8) / (1 - e^-3.6)
        { 0.0f, 0.3f, 0.3f },        // linear
        { -0.5f, 0.3f, 0.3f },       // below 0 stays linear
        { 0.0001f, 0.7f, 0.7f },     // a = 0.0006 < 0.001: linear
        { 1.0f, 0.0f, 0.0f },
        { 1.0f, 1.0f, 1.0f },
        { 1.0f, 0.25f, (1.0f - std::exp (-1.5f)) / (1.0f - std::exp (-6.0f)) },
    };
    for (const auto& c : cases)
    {
        env.curve = c.curve;
        EXPECT_NEAR (envelopeCurve (env, c.x), c.expected, 1e-5f) << "curve " << c.curve << " x " << c.x;
    }
}

TEST (Envelope, SegmentTimingAt48k)
{
    // Attack 0.01 s: 480 samples to reach 1, then decay 0.1 s to sustain, then release 0.05 s.
    auto env = makeEnvelope (0.01f, 0.1f, 0.4f, 0.05f, 0.6f);
    env.trigger();
    const int attack = stepsUntil (env, Envelope::decayStage);
    // 0.01 s × 48000 = 480 steps. The tolerance of one step allows for where the final step lands.
    EXPECT_NEAR (attack, 480, 1);
    EXPECT_EQ (env.level, 1.0f);

    const int decay = stepsUntil (env, Envelope::sustainStage);
    // 0.1 s × 48000 = 4800 steps, and the level lands exactly on sustain.
    EXPECT_NEAR (decay, 4800, 1);
    EXPECT_EQ (env.level, 0.4f);

    // The sustain stage reads the sustain field on each step, so changing it moves the level on
    // the very next sample.
    env.sustain = 0.7f;   // sustain follows the parameter
    env.step();
    EXPECT_EQ (env.level, 0.7f);

    env.enterRelease();
    const int release = stepsUntil (env, Envelope::idle);
    // 0.05 s × 48000 = 2400 steps down to exactly 0.
    EXPECT_NEAR (release, 2400, 1);
    EXPECT_EQ (env.level, 0.0f);
}

TEST (Envelope, ZeroTimesEndOnTheFirstSample)
{
    auto env = makeEnvelope (0.0f, 0.0f, 0.5f, 0.0f, 0.6f);
    env.trigger();
    // Each zero-length segment finishes within one step: the level jumps straight to 1, then to
    // sustain, then to 0.
    EXPECT_EQ (env.step(), 1.0f);
    EXPECT_EQ (env.stage, Envelope::decayStage);
    EXPECT_EQ (env.step(), 0.5f);
    EXPECT_EQ (env.stage, Envelope::sustainStage);
    env.enterRelease();
    EXPECT_EQ (env.step(), 0.0f);
    EXPECT_EQ (env.stage, Envelope::idle);
}

TEST (Envelope, RetriggerAndReleaseStartFromTheCurrentLevel)
{
    auto env = makeEnvelope (2.0f, 1.0f, 1.0f, 1.0f, 0.6f);
    // Setting level and stage directly stands for a voice retriggered while still sounding.
    env.level = 0.5f;   // a voice still sounding at half level
    env.stage = Envelope::releaseStage;
    env.trigger();
    env.step();
    // The new attack starts from 0.5, not from 0. With a 2 s attack, one step adds less than
    // 0.001.
    EXPECT_GE (env.level, 0.5f);
    EXPECT_LT (env.level, 0.501f);

    // Release in the middle of the attack falls from where the attack got to.
    for (int i = 0; i < 48000; ++i)
        env.step();
    const float reached = env.level;
    // After 48000 steps, half of the 2 s attack, the level lies strictly between the start level
    // and 1.
    ASSERT_GT (reached, 0.5f);
    ASSERT_LT (reached, 1.0f);
    env.enterRelease();
    // enterRelease records the current level as the start of the release.
    EXPECT_EQ (env.startLevel, reached);
    env.step();
    EXPECT_LE (env.level, reached);
    // With a 1 s release, the first release step falls by less than 1%.
    EXPECT_GT (env.level, reached * 0.99f);
}

TEST (Envelope, ReleaseOfAnIdleEnvelopeStaysIdle)
{
    Envelope env;
    env.enterRelease();
    // Releasing an idle envelope does not start a release stage.
    EXPECT_EQ (env.stage, Envelope::idle);
}

TEST (Envelope, BlockRenderAndSilentAdvanceMatchStepping)
{
    // A whole note (attack, decay, sustain, release to idle) in blocks of every length, with the
    // key released mid-block: render must write exactly the levels step gives and stop where the
    // envelope goes idle; advance must leave the envelope exactly where stepping would.
    struct Case { float a, d, s, r, c; };
    // The cases cover ordinary times, all zero times with a linear curve, zero sustain, and zero
    // decay with full sustain.
    const Case cases[] = { { 0.01f, 0.02f, 0.5f, 0.03f, 0.6f }, { 0.0f, 0.0f, 0.3f, 0.0f, 0.0f },
                           { 0.001f, 0.3f, 0.0f, 0.004f, 1.0f }, { 0.05f, 0.0f, 1.0f, 0.01f, 0.2f } };
    for (const auto& c : cases)
        for (int block : { 1, 3, 7, 16 })
        {
            Envelope stepped = makeEnvelope (c.a, c.d, c.s, c.r, c.c);
            // The rendered and advanced copies start in exactly the stepped envelope's state.
            Envelope rendered = stepped, advanced = stepped;
            for (auto* env : { &stepped, &rendered, &advanced })
                env->trigger();
            // The key is released at sample 3000 + block / 2. The block that holds that sample
            // calls enterRelease on all three copies before any of its samples.
            const int releaseAt = 3000 + block / 2;
            bool ended = false;
            for (int start = 0; start < 8000 && ! ended; start += block)
            {
                if (start <= releaseAt && releaseAt < start + block)
                    for (auto* env : { &stepped, &rendered, &advanced })
                        env->enterRelease();
                float expected[16], got[16];
                int ran = block;
                for (int i = 0; i < block; ++i)
                {
                    expected[i] = stepped.step();
                    // Stepping stops at the sample where the envelope goes idle. ran counts
                    // samples up to and including that one, which is what render must return.
                    if (stepped.stage == Envelope::idle)
                    {
                        ran = i + 1;
                        ended = true;
                        break;
                    }
                }
                // render is asked for the whole block but must stop and report ran when it reaches
                // idle.
                ASSERT_EQ (rendered.render (got, block), ran) << start;
                for (int i = 0; i < ran; ++i)
                    ASSERT_EQ (got[i], expected[i]) << "sample " << start + i << " block " << block;
                // advance moves the same number of samples without writing output.
                advanced.advance (ran);
                for (const auto* env : { &rendered, &advanced })
                {
                    // All four state fields must match to the bit, so a later block starts from
                    // the same state on every path.
                    ASSERT_EQ (env->level, stepped.level) << start;
                    ASSERT_EQ (env->time, stepped.time) << start;
                    ASSERT_EQ (env->stage, stepped.stage) << start;
                    ASSERT_EQ (env->startLevel, stepped.startLevel) << start;
                }
            }
            // Every case must reach idle within 8000 samples.
            EXPECT_TRUE (ended);
        }
}
