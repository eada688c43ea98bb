#include "tests/support/EffectHarness.h"
#include "tests/support/EffectSwitch.h"

#include <gtest/gtest.h>

#include <string>

using namespace fxtest;

// An effect whose dry signal waits for its wet one switched on or off while a note sounds: the
// dry delay glides in or out and the wet signal fades, so the wave neither steps (beyond the
// fraction of a decibel by which the glide bends its pitch) nor falls silent. A still phaser at
// mix 0.5 and 44.1 kHz stepped 1.6 dB at 97 Hz while its wet signal faded in during the glide,
// out of step with the dry one.
TEST (DelayedDry, SwitchingOnOrOffMidNoteNeitherStepsNorGaps)
{
    struct Case
    {
        const char* what;
        FxType type;
        std::function<void (FxParams&)> configure;
    };
    const Case cases[] {
        { "distortion soft, mix 0", FxType::distortion, [] (FxParams& p) { p.set ("dist_mix", 0.0f); } },
        { "distortion hard, mix 0.5", FxType::distortion, [] (FxParams& p) { p.set ("dist_mode", 1.0f).set ("dist_mix", 0.5f); } },
        { "phaser still, mix 0", FxType::phaser, [] (FxParams& p) { p.set ("pha_depth", 0.0f).set ("pha_mix", 0.0f); } },
        { "phaser still, mix 0.5", FxType::phaser, [] (FxParams& p) { p.set ("pha_depth", 0.0f).set ("pha_mix", 0.5f); } },
    };
    for (const auto& c : cases)
        for (float rate : { 44100.0f, 48000.0f, 96000.0f })
            for (double hz : { 431.0, 97.0 })
            for (bool on : { true, false })
            {
                const auto figure = switchFigure (c.type, c.configure, hz, rate, on);
                const std::string where = std::string (c.what) + (on ? " on" : " off") + " at " + std::to_string ((int) rate)
                                          + ", " + std::to_string ((int) hz) + " Hz";
                EXPECT_LT (figure.stepDb, 0.5) << where;
                EXPECT_LT (figure.gapMs, 0.1) << where;
            }
}

// An effect on from the start takes its delay at once: a render of a sound that never switches is
// the same as without the glide (the dry signal exactly the latency late from the first sample).
TEST (DelayedDry, AnEffectOnFromTheStartIsLateByItsLatencyAtOnce)
{
    FxParams params;
    params.switchOn (FxType::distortion).set ("dist_mix", 0.0f);
    FxRack rack;
    rack.prepare (defaultRate);
    const auto input = testSine (4096, 431.0, defaultRate, 0.5f);
    auto left = input, right = input;
    runRack (rack, left, right, params.ctx);
    for (int i = 0; i < 4096; ++i)
        ASSERT_EQ (left[(size_t) i], i < DistortionEffect::latency ? 0.0f : input[(size_t) (i - DistortionEffect::latency)]) << i;
}
