/*
 * Tests the per-voice LFO on its own, the order in which a voice start draws from the engine's
 * random state, how an LFO's phase is set at note start, tempo sync, a modulated LFO rate, routing
 * onto the voice buses, and when a voice ends. VoiceFixture renders one control block per call, so
 * phases read after renderSamples have advanced by whole blocks. The LFO tests call advance
 * directly with a local xorshift state, which lets them check whether values were drawn.
 */
#include "core/dsp/LfoShapeValue.h"
#include "core/dsp/XorShift.h"
#include "core/engine/SynthEngine.h"
#include "core/engine/VoiceBuses.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// Renders one control block at a time.
struct VoiceFixture : EngineFixture
{
    VoiceFixture() { renderBlock = controlBlock; }
};
} // namespace

TEST (VoiceLfo, OneShotParksAtTheEndAndKeepsItsValue)
{
    VoiceLfo lfo;
    uint32_t rng = xorshiftSeed;
    for (int i = 0; i < 3000; ++i)   // 3000 x 16 samples of a 2 Hz saw: one cycle is 1500 steps
        lfo.advance (LfoWave::sawUp, 2.0f, true, 16, 48000.0f, nullptr, rng);
    EXPECT_TRUE (lfo.finished);
    // The phase stops at 0.9999 instead of wrapping to 0, so the value is the shape read just
    // before the cycle's end.
    EXPECT_EQ (lfo.phase, 0.9999f);
    EXPECT_FLOAT_EQ (lfo.value, lfoShapeValue (LfoWave::sawUp, 0.9999f, 0.0f, nullptr));
    EXPECT_EQ (rng, xorshiftSeed);   // a one-shot draws nothing
}

TEST (VoiceLfo, SampleAndHoldDrawsOncePerCycle)
{
    VoiceLfo lfo;
    uint32_t rng = xorshiftSeed;
    std::set<float> values;
    int wraps = 0;
    float previousPhase = 0.0f;
    // A wrap shows as the phase falling below its last value. 6000 steps of 16 samples at 2 Hz is
    // 96000 samples, exactly four cycles.
    for (int i = 0; i < 1500 * 4; ++i)   // four cycles at 2 Hz
    {
        lfo.advance (LfoWave::sampleHold, 2.0f, false, 16, 48000.0f, nullptr, rng);
        if (lfo.phase < previousPhase)
            ++wraps;
        previousPhase = lfo.phase;
        // The value equals the held draw at every step, so it changes only when a new value is
        // drawn.
        EXPECT_EQ (lfo.value, lfo.held);
        values.insert (lfo.value);
    }
    EXPECT_EQ (wraps, 4);
    EXPECT_EQ (values.size(), 5u);   // the start value and one per wrap
}

TEST (VoiceLfo, CustomShapeReadsTheTable)
{
    float table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = (float) i / 256.0f;
    VoiceLfo lfo;
    uint32_t rng = xorshiftSeed;
    // 12000 samples at 1 Hz and 48 kHz bring the phase to 0.25. That reads entry 64 of the table,
    // and 64 / 256 = 0.25.
    lfo.advance (LfoWave::drawn, 1.0f, false, 12000, 48000.0f, table, rng);   // a quarter cycle
    EXPECT_FLOAT_EQ (lfo.value, 0.25f);
    lfo.advance (LfoWave::drawn, 0.0f, false, 16, 48000.0f, nullptr, rng);
    EXPECT_EQ (lfo.value, 0.0f);   // custom without a table is silent
}

TEST_F (VoiceFixture, StartDrawsInTheSharedOrder)
{
    set ("osc_b_rand_phase", 0.0f);   // no draws for B
    set ("osc_c_rand_phase", 0.5f);
    uint32_t rng = engine.rngState;
    engine.noteOn (64, 0.7f);
    const Voice& v = engine.voices[0];

    // The draws come in this order: the note random, one bipolar value for each of the eight LFOs,
    // 16 phases for A scaled by its random phase of 1, none for B, and 16 for C scaled by 0.5. The
    // engine's state must end where this copy ends.
    EXPECT_EQ (v.noteRandom, xorshiftUnit (rng));
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ (v.lfos[k].held, xorshiftBipolar (rng)) << k;
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (v.unisonPhases[0][i], (double) (1.0f * xorshiftUnit (rng))) << i;
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (v.unisonPhases[1][i], 0.0) << i;
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (v.unisonPhases[2][i], (double) (0.5f * xorshiftUnit (rng))) << i;
    EXPECT_EQ (engine.rngState, rng);
    EXPECT_EQ (v.note, 64);
    EXPECT_EQ (v.velocity, 0.7f);
    EXPECT_TRUE (v.gate);
}

TEST_F (VoiceFixture, LfoRetriggerTakesZeroOrTheGlobalPhase)
{
    set ("lfo3_retrig", 0.0f);
    renderSamples (4800);   // global LFOs run on
    ASSERT_GT (engine.lfoPhase[2], 0.0f);
    engine.noteOn (60, 1.0f);
    // lfo3, with retrigger off, takes the engine's running global phase, while lfo1 starts at 0.
    EXPECT_EQ (engine.voices[0].lfos[2].phase, engine.lfoPhase[2]);
    EXPECT_EQ (engine.voices[0].lfos[0].phase, 0.0f);
}

TEST_F (VoiceFixture, SyncedVoiceLfoRunsAtTheTempo)
{
    // "1_4" at 120 BPM: 2 Hz. Find the division choice by its id.
    const auto& choices = parameterTable()[(size_t) parameterIndexOf ("lfo1_div")].choices;
    int quarter = -1;
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i].id == "1_4")
            quarter = (int) i;
    ASSERT_GE (quarter, 0);
    set ("lfo1_sync", 1.0f);
    set ("lfo1_div", (float) quarter);
    set ("lfo1_rate", 7.0f);   // ignored in sync mode
    set ("lfo1_shape", 2.0f);
    engine.noteOn (60, 1.0f);
    renderSamples (4800);   // 0.1 s
    // 0.1 s at 2 Hz is a fifth of a cycle.
    EXPECT_NEAR (engine.voices[0].lfos[0].phase, 0.2f, 1e-4f);
}

TEST_F (VoiceFixture, ModulatedLfoRateActs)
{
    set ("lfo2_rate", 1.0f);
    set ("mod1_src", (float) modVelocity);
    const auto& destinations = modDestinationTable();
    // This finds the modulation destination slot that points at lfo2_rate.
    for (size_t i = 0; i < destinations.size(); ++i)
        if (destinations[i] == parameterIndexOf ("lfo2_rate"))
            set ("mod1_dst", (float) i);
    set ("mod1_amt", 1.0f);
    engine.noteOn (60, 1.0f);
    renderSamples (480);
    // Full velocity pushes the rate to its maximum of 40 Hz from the first sub-block on.
    EXPECT_NEAR (engine.voices[0].lfos[1].phase, 40.0f * 480 / 48000.0f, 1e-4f);
}

TEST (VoiceBusesRouting, EachRouteReachesItsBus)
{
    const float ones[4] = { 1, 1, 1, 1 };
    struct Case { int route; bool parallel; float f1, f2, direct; };
    // Routes 0 to 3 go in serial to filter 1, filter 2, filter 1 and direct. Route 2 in parallel
    // splits 0.5 and 0.5. Routes 7 and -1 lie outside the list and land on filter 1.
    const Case cases[] = {
        { 0, false, 1, 0, 0 }, { 1, false, 0, 1, 0 }, { 2, false, 1, 0, 0 }, { 3, false, 0, 0, 1 },
        { 2, true, 0.5f, 0.5f, 0 }, { 7, true, 1, 0, 0 }, { -1, false, 1, 0, 0 },
    };
    for (const auto& c : cases)
    {
        VoiceBuses buses;
        buses.clear (4);
        buses.parallel = c.parallel;
        buses.routeToBus (static_cast<SourceRoute> (c.route), ones, ones, 4);   // out-of-list routes too
        // The last of the 4 samples is read from one channel of each bus.
        EXPECT_EQ (buses.filter1[0][3], c.f1) << c.route;
        EXPECT_EQ (buses.filter2[1][3], c.f2) << c.route;
        EXPECT_EQ (buses.direct[0][3], c.direct) << c.route;
    }
}

TEST_F (VoiceFixture, VoiceEndsWhenTheAmplitudeReleaseEnds)
{
    // Only env1's short release is allowed to end the voice; env2's 5-second release does not keep
    // it alive.
    set ("env1_release", 0.01f);
    set ("env2_release", 5.0f);
    engine.noteOn (60, 1.0f);
    renderSamples (480);
    engine.noteOff (60);
    renderSamples (480 + 32);
    EXPECT_EQ (engine.countActiveVoices(), 0);   // env2 may still be releasing; the voice is done
}
