#include "tests/support/EffectHarness.h"

#include "core/effects/EqEffect.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace
{
// Steady-state gain in dB of a sine through the EQ (both channels must agree).
double measuredGainDb (EqEffect& eq, const FxParams& params, float frequency)
{
    const float rate = params.ctx.sampleRate;
    const int n = (int) rate;   // one second; the last half is measured
    const auto input = testSine (n, frequency, rate);
    auto left = input, right = input;
    for (int offset = 0; offset < n; offset += 64)
        eq.process (left.data() + offset, right.data() + offset, std::min (64, n - offset), params.ctx);
    EXPECT_EQ (left, right);
    return toDb (rms (left, n / 2, n) / rms (input, n / 2, n));
}
} // namespace

TEST (EqEffect, MeasuredGainsMatchTheDesignedShelvesAndPeak)
{
    struct Case { float low, midFreq, mid, high, probeHz, expectedDb, toleranceDb; };
    const Case cases[] {
        // The peak reaches its full gain at its own frequency.
        { 0, 1000, 9, 0, 1000, 9.0, 0.05 },
        { 0, 3000, -12, 0, 3000, -12.0, 0.05 },
        { 0, 250, 15, 0, 250, 15.0, 0.05 },
        // Moving only the frequency moves the peak with it.
        { 0, 6000, 15, 0, 6000, 15.0, 0.05 },
        { 0, 6000, 15, 0, 250, 0.0, 0.5 },
        // Shelves have half their gain at the corner and nearly all of it far beyond.
        { 12, 1000, 0, 0, 120, 6.0, 0.05 },
        { 12, 1000, 0, 0, 15, 12.0, 0.3 },
        { -15, 1000, 0, 0, 120, -7.5, 0.05 },
        { 0, 1000, 0, -9, 7000, -4.5, 0.05 },
        { 0, 1000, 0, 10, 7000, 5.0, 0.05 },
        { 0, 1000, 0, 10, 200, 0.0, 0.1 },
        // All three at once, probed where each one dominates.
        { 6, 1000, -6, 6, 1000, -6.0, 0.3 },
    };
    for (float rate : { 44100.0f, 48000.0f, 96000.0f })
    {
        EqEffect eq;   // one EQ for every case: each change must redesign it
        eq.prepare (rate);
        for (const auto& c : cases)
        {
            FxParams params (rate);
            params.set ("eq_low", c.low).set ("eq_mid_freq", c.midFreq).set ("eq_mid", c.mid).set ("eq_high", c.high);
            EXPECT_NEAR (measuredGainDb (eq, params, c.probeHz), c.expectedDb, c.toleranceDb)
                << rate << " Hz: low " << c.low << ", mid " << c.mid << " at " << c.midFreq << ", high " << c.high
                << ", probe " << c.probeHz;
        }
    }
}

TEST (EqEffect, FlatSettingPassesTheSignalUnchanged)
{
    EqEffect eq;
    eq.prepare (48000.0f);
    FxParams params;
    const auto input = testNoise (4096, 1.0f);
    auto left = input, right = input;
    for (int offset = 0; offset < 4096; offset += 64)
        eq.process (left.data() + offset, right.data() + offset, 64, params.ctx);
    for (size_t i = 0; i < input.size(); ++i)
        ASSERT_NEAR (left[i], input[i], 1e-6f) << i;
    EXPECT_EQ (left, right);
}

TEST (EqEffect, PrepareForcesARedesignAtTheNewRate)
{
    EqEffect eq;
    FxParams params (96000.0f);
    params.set ("eq_mid", 12).set ("eq_mid_freq", 2000);
    eq.prepare (96000.0f);
    measuredGainDb (eq, params, 2000.0f);
    const float b1At96k = eq.peak[0].b1;

    // Same values at a new rate: the remembered values alone would skip the redesign.
    FxParams same (48000.0f);
    same.set ("eq_mid", 12).set ("eq_mid_freq", 2000);
    eq.prepare (48000.0f);
    EXPECT_NEAR (measuredGainDb (eq, same, 2000.0f), 12.0, 0.05);
    EXPECT_NE (eq.peak[0].b1, b1At96k);
}
