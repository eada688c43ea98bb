#include "core/dsp/XorShift.h"
#include "core/effects/HyperEffect.h"
#include "tests/support/EffectHarness.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace
{
Stereo monoNoise (size_t n)
{
    uint32_t state = xorshiftSeed;
    Stereo s (n);
    for (size_t i = 0; i < n; ++i)
        s.left[i] = s.right[i] = 0.5f * xorshiftBipolar (state);
    return s;
}

double correlation (const std::vector<float>& a, const std::vector<float>& b, size_t from)
{
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (size_t i = from; i < a.size(); ++i)
    {
        ab += (double) a[i] * b[i];
        aa += (double) a[i] * a[i];
        bb += (double) b[i] * b[i];
    }
    return ab / std::sqrt (aa * bb);
}

double sum (const std::vector<float>& x)
{
    double total = 0.0;
    for (float v : x)
        total += v;
    return total;
}
} // namespace

TEST (HyperEffect, DecorrelatesAMonoInput)
{
    constexpr float sr = 48000.0f;
    for (float size : { 0.0f, 0.5f, 1.0f })
    {
        HyperEffect hyper;
        hyper.prepare (sr);
        FxParams p (sr);
        p.set ("hyp_mix", 1.0f).set ("hyp_size", size);
        auto io = monoNoise (48000);
        run (hyper, io, p.ctx, { 64, 11 });
        EXPECT_LT (std::abs (correlation (io.left, io.right, 4800)), 0.3) << size;
        EXPECT_GT (rms (io.left, 4800, io.left.size()), 0.1);
        EXPECT_GT (rms (io.right, 4800, io.right.size()), 0.1);
    }
}

// An impulse on the left only: the even taps carry it to the left output (three taps of one
// third), and only the cross-feed can bring it to the right.
TEST (HyperEffect, CrossFeedOnlyWithSize)
{
    constexpr float sr = 48000.0f;
    for (float size : { 0.0f, 0.5f, 1.0f })
    {
        HyperEffect hyper;
        hyper.prepare (sr);
        FxParams p (sr);
        // Slow, narrow sweep: the taps hardly move while the impulse passes them.
        p.set ("hyp_mix", 1.0f).set ("hyp_size", size).set ("hyp_rate", 0.05f).set ("hyp_detune", 0.0f);
        Stereo io (4800);
        io.left[0] = 1.0f;
        run (hyper, io, p.ctx, { 64 });

        const double crossFeed = 0.6 * size;
        EXPECT_NEAR (sum (io.right), crossFeed, 1e-3) << size;
        EXPECT_NEAR (sum (io.left), 1.0, 1e-3) << size;   // the right sum is silent: no feed back
        if (size == 0.0f)
            for (float v : io.right)
                ASSERT_EQ (v, 0.0f);
        // No tap is shorter than 8 ms; the cross-fed copy comes 17 ms x size after the left taps.
        for (size_t i = 0; i < (size_t) (0.008f * sr) - 1; ++i)
        {
            ASSERT_EQ (io.left[i], 0.0f) << i;
            ASSERT_EQ (io.right[i], 0.0f) << i;
        }
        if (size > 0.0f)
            EXPECT_NEAR (centroid (io.right, 0, 4800) - centroid (io.left, 0, 4800), 0.017f * sr * size, 2.0);
    }
}

TEST (HyperEffect, ResetRestartsTapsAndClearsLines)
{
    constexpr float sr = 44100.0f;
    HyperEffect hyper;
    hyper.prepare (sr);
    FxParams p (sr);
    p.set ("hyp_rate", 4.0f).set ("hyp_detune", 1.0f);
    const auto input = monoNoise (6000);
    auto first = input;
    run (hyper, first, p.ctx, { 64 });
    hyper.reset();
    auto second = input;
    run (hyper, second, p.ctx, { 64 });
    // The write positions run on, so only the interpolation's rounding may differ.
    for (size_t i = 0; i < input.left.size(); ++i)
    {
        ASSERT_NEAR (first.left[i], second.left[i], 5e-4f) << i;
        ASSERT_NEAR (first.right[i], second.right[i], 5e-4f) << i;
    }
}
