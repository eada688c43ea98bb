/*
 * Tests the compressor's two modes by feeding it steady levels or sines and comparing output
 * levels in decibels. Clean mode (cmp_mode 0) is checked against a four-to-one curve above a
 * threshold set by cmp_amount, plus make-up gain and dry/wet mix. Band mode (cmp_mode 1) is
 * checked two ways: through its static bandGainDb curve, and through a constant input whose
 * settled output should be that input plus the curve's gain. Each case prepares a new
 * CompressorEffect and then processes 64-sample blocks.
 */
#include "tests/support/EffectHarness.h"

#include "core/effects/CompressorEffect.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace
{
// Feeds a constant level (dB) on both channels until the envelopes settle; returns the output level.
double settledOutputDb (CompressorEffect& cmp, const FxParams& params, double inputDb, int seconds = 1)
{
    const int n = (int) params.ctx.sampleRate * seconds;
    const float level = (float) std::pow (10.0, inputDb / 20.0);
    std::vector<float> left ((size_t) n, level), right ((size_t) n, level);
    // Blocks of 64 with a shorter last one: at 44100 Hz, 689 full blocks leave a tail of 4
    // samples.
    for (int offset = 0; offset < n; offset += 64)
        cmp.process (left.data() + offset, right.data() + offset, std::min (64, n - offset), params.ctx);
    // Both channels carry the same level, so a linked gain must leave them equal.
    EXPECT_FLOAT_EQ (left.back(), right.back());
    // Only the final sample is measured, so one second has to be long enough for the envelopes to
    // settle.
    return toDb (std::abs (left.back()));
}
} // namespace

TEST (CompressorEffect, CleanModeFollowsAFourToOneCurveAboveTheThreshold)
{
    struct Case { float amount, gain, mix; double inputDb, expectedDb; };
    // Expected levels are the threshold plus a quarter of the excess, then the make-up gain: at
    // amount 1, gain 12 and input -6 dB, -36 + 30/4 = -28.5, plus 12 gives -16.5. At mix 0.5 the
    // dry and wet levels are averaged as amplitudes, not as decibels.
    const Case cases[] {
        { 1.0f, 0, 1, -6, -36 + 30 / 4.0 },    // threshold -36 dB
        { 1.0f, 0, 1, -20, -36 + 16 / 4.0 },
        { 1.0f, 0, 1, -40, -40 },              // below the threshold: untouched
        { 0.5f, 0, 1, -6, -18 + 12 / 4.0 },    // threshold -18 dB
        { 0.5f, 0, 1, -24, -24 },
        { 0.0f, 0, 1, -6, -6 },                // threshold 0 dB
        { 0.0f, 6, 1, -6, 0 },                 // make-up gain
        { 1.0f, 12, 1, -6, -16.5 },
        { 1.0f, 0, 0, -6, -6 },                // dry
        { 1.0f, 0, 0.5f, -6, toDb ((std::pow (10.0, -6 / 20.0) + std::pow (10.0, -28.5 / 20.0)) / 2) },
    };
    for (const auto& c : cases)
    {
        // A new compressor for each case, so no envelope state carries over from the last one.
        CompressorEffect cmp;
        cmp.prepare (48000.0f);
        FxParams params;
        params.set ("cmp_mode", 0).set ("cmp_amount", c.amount).set ("cmp_time", 0.3f).set ("cmp_gain", c.gain).set ("cmp_mix", c.mix);
        EXPECT_NEAR (settledOutputDb (cmp, params, c.inputDb), c.expectedDb, 0.05)
            << "amount " << c.amount << ", gain " << c.gain << ", mix " << c.mix << ", input " << c.inputDb;
    }
}

TEST (CompressorEffect, CleanModeLinksTheChannelsAndPullsDownALoudSignal)
{
    CompressorEffect cmp;
    cmp.prepare (48000.0f);
    FxParams params;
    params.set ("cmp_amount", 1).set ("cmp_time", 0);
    // A loud left and a right below the threshold: the right is ducked with the left.
    const auto leftIn = testSine (48000, 200.0f, 48000.0f, 1.0f);
    const auto rightIn = testSine (48000, 300.0f, 48000.0f, 0.01f);
    auto left = leftIn, right = rightIn;
    for (int offset = 0; offset < 48000; offset += 64)
        cmp.process (left.data() + offset, right.data() + offset, 64, params.ctx);
    // Each channel is compared over its second half as an output-to-input RMS ratio, so its own
    // input amplitude cancels.
    const double leftDb = toDb (rms (left, 24000, 48000) / rms (leftIn, 24000, 48000));
    const double rightDb = toDb (rms (right, 24000, 48000) / rms (rightIn, 24000, 48000));
    EXPECT_LT (leftDb, -20.0);
    EXPECT_NEAR (rightDb, leftDb, 1.0);
}

TEST (CompressorEffect, BandGainCurve)
{
    struct Case { float level, amount, expectedDb; };
    // Below -42 dB the gain grows with the distance and is then capped: at -79 dB, 0.75 x 37 =
    // 27.75 dB is cut to 20.
    const Case cases[] {
        { -36, 1, 0 },                    // between -42 and -30 dB: left alone
        { -60, 1, 13.5f },                // 0.75 x 18, under the +20 dB limit
        { -79, 1, 20 },                   // capped at 20 x amount
        { -80, 1, 0 },                    // at or below -80 dB: left alone
        { -100, 1, 0 },
        { -60, 0.5f, 10 },                // 0.6 x 18 = 10.8, capped at 10
        { -10, 1, -0.875f * 20 },         // downward above -30 dB
        { -30, 1, 0 },
        { -42, 1, 0 },
        { 0, 0, 0 }, { -60, 0, 0 },       // amount 0: nothing
    };
    for (const auto& c : cases)
        EXPECT_NEAR (CompressorEffect::bandGainDb (c.level, c.amount), c.expectedDb, 1e-4) << c.level << " dB, amount " << c.amount;
}

TEST (CompressorEffect, OttRaisesAQuietBandAndLowersALoudOne)
{
    // A constant level falls entirely into the low band once the crossovers settle.
    struct Case { float amount; double inputDb, expectedDb; };
    // Each expected level is the input plus bandGainDb of that input: -60 + 13.5 = -46.5, -10 -
    // 17.5 = -27.5, and at amount 0.5, -60 + 10 = -50.
    const Case cases[] {
        { 1.0f, -60, -46.5 },
        { 1.0f, -36, -36 },
        { 1.0f, -10, -27.5 },
        { 0.5f, -60, -50 },
        { 1.0f, -90, -90 },
    };
    for (float rate : { 44100.0f, 96000.0f })
    {
        for (const auto& c : cases)
        {
            CompressorEffect cmp;
            cmp.prepare (rate);
            // The rate also goes to FxParams, since settledOutputDb sizes its input from
            // params.ctx.sampleRate.
            FxParams params (rate);
            params.set ("cmp_mode", 1).set ("cmp_amount", c.amount).set ("cmp_time", 0);
            EXPECT_NEAR (settledOutputDb (cmp, params, c.inputDb), c.expectedDb, 0.05)
                << rate << " Hz, amount " << c.amount << ", input " << c.inputDb;
        }
    }
}

TEST (CompressorEffect, OttAtAmountZeroOnlySplitsAndRecombines)
{
    // The frequencies reach across the spectrum, so a loss where the bands are recombined would
    // show as a level other than +6 dB.
    for (float frequency : { 40.0f, 1000.0f, 6000.0f, 15000.0f })
    {
        CompressorEffect cmp;
        cmp.prepare (48000.0f);
        FxParams params;
        params.set ("cmp_mode", 1).set ("cmp_amount", 0).set ("cmp_gain", 6);
        const auto input = testSine (48000, frequency, 48000.0f, 0.5f);
        auto left = input, right = input;
        for (int offset = 0; offset < 48000; offset += 64)
            cmp.process (left.data() + offset, right.data() + offset, 64, params.ctx);
        // With amount 0, only the 6 dB make-up gain should remain, measured over the second half
        // as an RMS ratio.
        EXPECT_NEAR (toDb (rms (left, 24000, 48000) / rms (input, 24000, 48000)), 6.0, 0.3) << frequency;
    }
}
