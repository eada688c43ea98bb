/*
 * Checks the per-voice modulation matrix. Each slot names a source, a destination and an amount.
 * Once per sub-block a voice sums what its slots give into modOffsets, and modulatedValue adds
 * that sum to the knob's normalised position, clamping only once. The Matrix fixture wraps route
 * as slot, and play starts a note on voice 0, forces env2's level and renders one 16-sample
 * sub-block so the matrix has run. The cases cover clamping, exact cancellation, the note source,
 * the one-sub-block lag, invalid slot values and clearing removed slots.
 */
#include "core/ModSource.h"
#include "core/engine/SynthEngine.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace
{
struct Matrix : EngineFixture
{
    const int cutoff = parameterIndexOf ("flt_cutoff");
    const ParamInfo& cutoffInfo = parameterTable()[(size_t) parameterIndexOf ("flt_cutoff")];

    void slot (int s, int source, const char* destination, float amount) { enginetest::route (engine, s, source, destination, amount); }

    // Starts a note, puts env2 at the given level and runs one sub-block, so the matrix sees it.
    Voice& play (int key = 60, float env2Level = 1.0f)
    {
        engine.noteOn (key, 1.0f);
        Voice& v = engine.voices[0];
        // The level is forced after noteOn but before render, because the matrix reads env2 at the
        // start of the sub-block.
        v.envelopes[1].level = env2Level;
        float l[16], r[16];
        engine.render (l, r, 16);
        return v;
    }
};
} // namespace

TEST_F (Matrix, EnvelopeMovesTheCutoffAlongTheKnobAndClamps)
{
    struct Case { float base, amount, expectedNormalised; };
    // With env2 at 1 the offset equals the amount. So 0.2 + 0.5 = 0.7; 0.8 + 0.5 = 1.3 is held at
    // 1; 0.3 − 0.6 = −0.3 is held at 0; 0.5 + 1.0 is held at 1.
    const Case cases[] = { { 0.2f, 0.5f, 0.7f }, { 0.8f, 0.5f, 1.0f }, { 0.3f, -0.6f, 0.0f }, { 0.5f, 1.0f, 1.0f } };
    for (const auto& c : cases)
    {
        engine.prepare (48000.0);   // voice 0 free again
        engine.setParam (cutoff, normalisedToValue (cutoffInfo, c.base));
        slot (1, modEnv2, "flt_cutoff", c.amount);
        Voice& v = play();
        EXPECT_NEAR (v.modOffsets[cutoff], c.amount, 1e-6f);
        // The tolerance is relative (1e-4 of the expected value), since cutoff values reach 20000.
        EXPECT_NEAR (v.modulatedValue (engine, cutoff), normalisedToValue (cutoffInfo, c.expectedNormalised),
                     normalisedToValue (cutoffInfo, c.expectedNormalised) * 1e-4f)
            << "base " << c.base << " amount " << c.amount;
    }
    // Pins the top of the cutoff range, so the clamped cases above mean 20000.
    EXPECT_FLOAT_EQ (normalisedToValue (cutoffInfo, 1.0f), 20000.0f);
}

TEST_F (Matrix, CancellingSlotsLeaveTheRawValueExactly)
{
    engine.setParam (cutoff, 1234.5f);
    slot (1, modEnv2, "flt_cutoff", 0.3f);
    slot (2, modEnv2, "flt_cutoff", -0.3f);
    Voice& v = play();
    // 0.3 + (−0.3) is exactly 0 in float.
    EXPECT_EQ (v.modOffsets[cutoff], 0.0f);
    EXPECT_EQ (v.modulatedValue (engine, cutoff), 1234.5f);   // not a round trip through the skew
}

TEST_F (Matrix, SlotsSumBeforeOneClamp)
{
    // The slots sum to 0.1 + 0.8 + 0.8 − 0.8 = 0.9.
    engine.setParam (cutoff, normalisedToValue (cutoffInfo, 0.1f));
    slot (1, modEnv2, "flt_cutoff", 0.8f);
    slot (2, modEnv2, "flt_cutoff", 0.8f);
    slot (3, modEnv2, "flt_cutoff", -0.8f);
    Voice& v = play();
    // Clamping per slot would give 1 - 0.8 = 0.2; the sum 0.9 is clamped once.
    EXPECT_NEAR (valueToNormalised (cutoffInfo, v.modulatedValue (engine, cutoff)), 0.9f, 1e-4f);
}

TEST_F (Matrix, NoteSourceIsZeroAtMiddleCAndFullAtKey120)
{
    const int level = parameterIndexOf ("osc_a_level");
    engine.setParam (level, 0.5f);
    slot (1, modNote, "osc_a_level", 0.25f);
    {
        Voice& v = play (60);
        // The note source is 0 at key 60, so the value stays at the knob.
        EXPECT_EQ (v.modOffsets[level], 0.0f);
        EXPECT_EQ (v.modulatedValue (engine, level), 0.5f);
    }
    engine.prepare (48000.0);   // voice 0 free again
    Voice& v = play (120);
    // At key 120 the source is full: 0.25 × 1 = 0.25, and 0.5 + 0.25 reads back as 0.75.
    EXPECT_FLOAT_EQ (v.modOffsets[level], 0.25f);
    EXPECT_FLOAT_EQ (v.modulatedValue (engine, level), 0.75f);
}

TEST_F (Matrix, ModulationLagsOneSubBlock)
{
    // env2 with attack 0 reaches 1 on its first sample, but the first sub-block's matrix still sees
    // its start level 0; the next one sees 1.
    engine.setParam (parameterIndexOf ("env2_attack"), 0.0f);
    engine.setParam (parameterIndexOf ("env2_sustain"), 1.0f);
    slot (1, modEnv2, "flt_cutoff", -0.5f);
    engine.noteOn (60, 1.0f);
    float l[16], r[16];
    engine.render (l, r, 16);
    // The first sub-block saw env2's start level 0, so no offset yet.
    EXPECT_EQ (engine.voices[0].modOffsets[cutoff], 0.0f);
    engine.render (l, r, 16);
    EXPECT_FLOAT_EQ (engine.voices[0].modOffsets[cutoff], -0.5f);
}

TEST_F (Matrix, OutOfRangeSourcesAndDestinationsCountAsNone)
{
    // A private engine may write values directly, bypassing the parameter range.
    const int base = ParamIndex::modSlot1;
    // Each slot takes three consecutive parameters (source, destination, amount), so base + 3 and
    // base + 6 are slots 2 and 3. Source 25, destination 500 and the negative values are all
    // outside their ranges.
    engine.paramValues[base + ParamIndex::modSrc] = 25.0f;
    engine.paramValues[base + ParamIndex::modDst] = (float) destinationChoice (cutoff);
    engine.paramValues[base + ParamIndex::modAmt] = 1.0f;
    engine.paramValues[base + 3 + ParamIndex::modSrc] = (float) modVelocity;
    engine.paramValues[base + 3 + ParamIndex::modDst] = 500.0f;
    engine.paramValues[base + 3 + ParamIndex::modAmt] = 1.0f;
    engine.paramValues[base + 6 + ParamIndex::modSrc] = -3.0f;
    engine.paramValues[base + 6 + ParamIndex::modDst] = -1.0f;
    engine.paramValues[base + 6 + ParamIndex::modAmt] = 1.0f;
    Voice& v = play();
    // modTouchedCount counts destinations a slot wrote; none here.
    EXPECT_EQ (v.modTouchedCount, 0);
    for (float offset : v.modOffsets)
        ASSERT_EQ (offset, 0.0f);
}

TEST_F (Matrix, OffsetsOfRemovedSlotsAreCleared)
{
    slot (1, modVelocity, "flt_cutoff", 0.5f);
    Voice& v = play();
    EXPECT_EQ (v.modTouchedCount, 1);
    EXPECT_FLOAT_EQ (v.modOffsets[cutoff], 0.5f);
    // A modNone source removes the slot. After the next sub-block the voice must zero the offset
    // it had written and drop its count.
    slot (1, modNone, "flt_cutoff", 0.5f);
    float l[16], r[16];
    engine.render (l, r, 16);
    EXPECT_EQ (v.modTouchedCount, 0);
    EXPECT_EQ (v.modOffsets[cutoff], 0.0f);
}

TEST_F (Matrix, GlobalSourcesOnly)
{
    // Envelopes, velocity, note and note-random are expected to be per voice. LFOs 1–8 and the
    // sources from the mod wheel through macro 4 are expected to be global.
    EXPECT_FALSE (isGlobalModSource (modNone));
    for (int s = modEnv1; s <= modEnv4; ++s)
        EXPECT_FALSE (isGlobalModSource (s));
    for (int s = modLfo1; s <= modLfo8; ++s)
        EXPECT_TRUE (isGlobalModSource (s));
    EXPECT_FALSE (isGlobalModSource (modVelocity));
    EXPECT_FALSE (isGlobalModSource (modNote));
    for (int s = modModWheel; s <= modMacro4; ++s)
        EXPECT_TRUE (isGlobalModSource (s));
    EXPECT_FALSE (isGlobalModSource (modNoteRandom));
}
