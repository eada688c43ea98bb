/*
 * Puts five modulation effects through shared stress checks. Each subject pairs a display name and
 * parameter prefix with a Runner that builds a new effect, prepares and resets it, and then feeds
 * the buffer through run in the given block sizes. Each test builds an FxParams for a sample rate,
 * may force every parameter with the subject's prefix to an extreme, and feeds in loud noise. The
 * tests check for finite, bounded output, for output that matches exactly under different block
 * cuttings (the phaser is skipped there), and for exact pass-through at mix zero.
 */
#include "core/dsp/XorShift.h"
#include "core/effects/ChorusEffect.h"
#include "core/effects/FlangerEffect.h"
#include "core/effects/FreqShifterEffect.h"
#include "core/effects/HyperEffect.h"
#include "core/effects/PhaserEffect.h"
#include "tests/support/EffectHarness.h"

#include <gtest/gtest.h>

#include <functional>

using namespace fxtest;

namespace
{
using Runner = std::function<void (float sampleRate, Stereo& io, const FxContext& ctx, const std::vector<int>& blocks)>;

template <typename Effect>
Runner runner()
{
    // The effect is built inside the lambda, so each call starts from a new state; the step-size
    // test relies on this when it runs the same input twice and compares the results.
    return [] (float sampleRate, Stereo& io, const FxContext& ctx, const std::vector<int>& blocks)
    {
        Effect fx;
        fx.prepare (sampleRate);
        fx.reset();
        run (fx, io, ctx, blocks);
    };
}

struct Subject
{
    const char* name;
    const char* prefix;
    Runner process;
};

const Subject subjects[] = {
    { "chorus", "cho_", runner<ChorusEffect>() },   { "flanger", "fla_", runner<FlangerEffect>() },
    { "phaser", "pha_", runner<PhaserEffect>() },   { "hyper", "hyp_", runner<HyperEffect>() },
    { "shifter", "fsh_", runner<FreqShifterEffect>() },
};

Stereo loudNoise (size_t n)
{
    // With a fixed seed every call gives the same buffer, so the copies compared in the tests hold
    // identical input.
    uint32_t state = 12345u;
    Stereo s (n);
    for (size_t i = 0; i < n; ++i)
    {
        // Full-scale noise with a slow square on top: broadband and DC-heavy stretches.
        const float square = ((i / 3000) % 2) ? 0.5f : -0.5f;
        // Noise of up to 0.6 plus a square of 0.5 can reach 1.1, so the clamp keeps the input
        // within ±1. The left channel takes the square and the right takes its negation: for i
        // from 0 to 2999, left is biased by -0.5 and right by +0.5.
        s.left[i] = std::clamp (xorshiftBipolar (state) * 0.6f + square, -1.0f, 1.0f);
        s.right[i] = std::clamp (xorshiftBipolar (state) * 0.6f - square, -1.0f, 1.0f);
    }
    return s;
}

// Every parameter of the effect at its minimum, its maximum, or alternating between them.
void setExtremes (FxParams& p, const char* prefix, int pattern)
{
    const auto& table = parameterTable();
    for (int i = ParamIndex::fxFirst; i < ParamIndex::fxFirst + ParamIndex::fxCount; ++i)
    {
        const auto& info = table[(size_t) i];
        // Skips other effects' parameters and any id ending in "_on", so that switch keeps its
        // default.
        if (! info.id.startsWith (prefix) || info.id.endsWith ("_on"))
            continue;
        // Pattern 0 gives all minimums and pattern 1 all maximums; any other value alternates by
        // the index's parity, so even indices go high.
        const bool high = pattern == 0 ? false : pattern == 1 ? true : (i % 2 == 0);
        // p.values counts from fxFirst, while the table counts from zero.
        p.values[(size_t) (i - ParamIndex::fxFirst)] = high ? info.maxValue : info.minValue;
    }
}
} // namespace

TEST (ModulationEffects, FiniteAndBoundedAtEveryRateAndOddBlockSizes)
{
    for (float sr : { 22050.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f })
        for (const auto& subject : subjects)
            for (int pattern = 0; pattern < 4; ++pattern)
            {
                SCOPED_TRACE (testing::Message() << subject.name << " at " << sr << " Hz, pattern " << pattern);
                FxParams p (sr);
                if (pattern < 3)
                    setExtremes (p, subject.prefix, pattern);   // pattern 3: the defaults
                // Half a second at each rate, for example 11025 samples at 22050 Hz.
                auto io = loudNoise ((size_t) (0.5f * sr));
                // Single-sample and odd block sizes exercise the effects' handling of partial
                // steps.
                subject.process (sr, io, p.ctx, { 1, 7, 63, 64, 33, 5 });
                float peak = 0.0f;
                for (size_t i = 0; i < io.left.size(); ++i)
                {
                    ASSERT_TRUE (std::isfinite (io.left[i]) && std::isfinite (io.right[i])) << i;
                    peak = std::max ({ peak, std::abs (io.left[i]), std::abs (io.right[i]) });
                }
                // The input stays within ±1, so the bound of 4 leaves room for gain from extreme
                // feedback or resonance.
                EXPECT_LT (peak, 4.0f);
            }
}

// All but the phaser work per sample with per-step parameters, so how a buffer is cut into
// steps must not change a single sample. The phaser's coefficient follows the step's 16-sample grid.
TEST (ModulationEffects, OutputDoesNotDependOnStepSizes)
{
    for (const auto& subject : subjects)
    {
        if (std::string (subject.prefix) == "pha_")
            continue;
        FxParams p (44100.0f);
        auto whole = loudNoise (9000);
        auto pieces = whole;
        subject.process (44100.0f, whole, p.ctx, { 64 });
        subject.process (44100.0f, pieces, p.ctx, { 3, 61, 64, 1, 17 });
        // EXPECT_EQ compares whole vectors exactly, with no tolerance.
        EXPECT_EQ (whole.left, pieces.left) << subject.name;
        EXPECT_EQ (whole.right, pieces.right) << subject.name;
    }
}

TEST (ModulationEffects, MixZeroPassesInputUnchanged)
{
    for (const auto& subject : subjects)
    {
        FxParams p (48000.0f);
        p.set ((std::string (subject.prefix) + "mix").c_str(), 0.0f);
        auto io = loudNoise (5000);
        const auto input = io;
        subject.process (48000.0f, io, p.ctx, { 64, 9 });
        // The phaser, oversampling at this rate, passes it later by its filters' latency.
        const size_t delay = std::string (subject.prefix) == "pha_" ? (size_t) PhaserEffect::latency : 0;
        for (size_t i = 0; i < io.left.size(); ++i)
        {
            // The first delay samples must be exactly zero, and after that sample i must equal
            // input sample i - delay bit for bit.
            ASSERT_EQ (io.left[i], i < delay ? 0.0f : input.left[i - delay]) << subject.name << " " << i;
            ASSERT_EQ (io.right[i], i < delay ? 0.0f : input.right[i - delay]) << subject.name << " " << i;
        }
    }
}
