/*
 * Checks that modulation of engine-wide parameters counts only global sources (macros and the mod
 * wheel here), while per-voice sources such as velocity and env2 leave the value alone. The summed
 * offset is added to the parameter's normalised position and then mapped back through its
 * ParamInfo. Further cases check that a macro can drive a global LFO's rate and stretch the
 * arpeggiator's gate up to the whole step.
 */
#include "core/ModSource.h"
#include "core/engine/GlobalModulation.h"
#include "core/engine/SynthEngine.h"

#include "tests/support/EngineSetup.h"

#include <gtest/gtest.h>

using enginetest::route;

TEST (GlobalModulation, OnlyGlobalSourcesCount)
{
    SynthEngine engine;
    engine.prepare (48000.0);
    const int gate = ParamIndex::arpGate;
    const auto& info = parameterTable()[(size_t) gate];
    engine.setParam (gate, 0.5f);
    route (engine, 1, modVelocity, "arp_gate", 1.0f);    // per voice: ignored
    route (engine, 2, modEnv2, "arp_gate", 1.0f);        // per voice: ignored
    EXPECT_EQ (GlobalModulation::modulatedValue (engine, gate), 0.5f);

    engine.setParam (ParamIndex::macro1, 0.5f);
    route (engine, 3, modMacro1, "arp_gate", 0.4f);
    engine.modWheel = 1.0f;
    route (engine, 4, modModWheel, "arp_gate", -0.1f);
    // Only the global slots count: macro 1 at 0.5 × 0.4 = 0.2, plus mod wheel 1.0 × −0.1 = −0.1,
    // gives 0.1. The velocity and env2 slots add nothing.
    EXPECT_NEAR (GlobalModulation::offset (engine, gate), 0.1f, 1e-6f);
    EXPECT_NEAR (GlobalModulation::modulatedValue (engine, gate),
                 normalisedToValue (info, engine.paramNormalised[gate] + 0.1f), 1e-6f);
}

TEST (GlobalModulation, MacroSpeedsUpAGlobalLfo)
{
    SynthEngine engine;
    engine.setParam (parameterIndexOf ("lfo4_rate"), 1.0f);
    engine.setParam (ParamIndex::macro1 + 1, 1.0f);   // macro 2 fully up
    route (engine, 1, modMacro2, "lfo4_rate", 1.0f);  // pushes the rate to 40 Hz
    // The rate, macro and route are all set before prepare, and they still take effect after it.
    engine.prepare (48000.0);
    float left[240], right[240];
    engine.render (left, right, 240);
    // The phase counts in cycles: 40 Hz × 240 / 48000 = 0.2, against 0.01 for LFO 1 at its own 2
    // Hz.
    EXPECT_NEAR (engine.lfoPhase[3], 40.0f * 240.0f / 48000.0f, 1e-4f);
    EXPECT_NEAR (engine.lfoPhase[0], 2.0f * 240.0f / 48000.0f, 1e-4f);   // unmodulated: its own 2 Hz
}

TEST (GlobalModulation, MacroOnTheArpGateMovesTheNoteOff)
{
    SynthEngine engine;
    engine.prepare (48000.0);
    engine.setParam (ParamIndex::arpOn, 1.0f);
    engine.setParam (ParamIndex::arpGate, 0.5f);
    engine.setParam (ParamIndex::macro1, 1.0f);
    route (engine, 1, modMacro1, "arp_gate", 1.0f);   // gate 1: the whole step
    float left[16], right[16];
    // Renders once before the key, so the arpeggiator has already taken up arp_on when the note
    // arrives.
    engine.render (left, right, 16);
    engine.noteOn (60, 1.0f);
    engine.render (left, right, 16);
    const double step = 0.25;   // default "1_16"
    // Gate 0.5 plus macro 1.0 × amount 1.0 is held at 1, so the note-off lands one full step
    // (0.25) after the start.
    EXPECT_NEAR (engine.arpNoteOffTime, step * 1.0, 1e-9);
}
