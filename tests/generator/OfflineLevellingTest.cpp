/*
 * Tests the offline levelling path end to end. A preset is loaded into a SynthEngine and its
 * category's audition phrase is rendered, with notes placed at 256-sample block starts. The render
 * is measured and a master gain is solved for. The checks cover how preset values reach the
 * engine, how long each category's render is, the gain given to a silent patch, and that
 * re-rendering at the solved master lands on target, on the -1 dB peak ceiling or on a clamp. They
 * also check that the measured render equals a hand-driven block loop sample for sample.
 */
#include "core/Parameters.h"
#include "core/engine/SynthEngine.h"
#include "generator/GeneratePreset.h"
#include "generator/OfflineLevelling.h"
#include "tests/support/HandMadePreset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace sv;

TEST (OfflineLevelling, EngineCopyMapsTextsToChoiceIndexesAndSkipsUnknownIds)
{
    auto engine = std::make_unique<SynthEngine>();
    // "bogus_id" has no parameter, so loading it must neither fail nor touch any slot; a number
    // for "osc_a_oct" and texts for the choice ids show both value kinds reaching the engine.
    const auto preset = handMadePreset ("Lead", { { "bogus_id", 3.0 },
                                                  { "glide", 0.25 },
                                                  { "master", -9.5 },
                                                  { "osc_a_oct", -1 },
                                                  { "voice_mode", "legato" },
                                                  { "flt_type", "no_such_filter" } });
    // The filter type is set to 2 first, so reading 0 afterwards proves the unknown text wrote
    // choice 0 rather than leaving the old value.
    engine->setParam (parameterIndexOf ("flt_type"), 2.0f);
    loadIntoEngine (*engine, preset);

    EXPECT_FLOAT_EQ (engine->paramValues[parameterIndexOf ("glide")], 0.25f);
    EXPECT_FLOAT_EQ (engine->paramValues[ParamIndex::master], -9.5f);
    EXPECT_FLOAT_EQ (engine->paramValues[parameterIndexOf ("osc_a_oct")], -1.0f);
    // The text "legato" arrives as its position among the voice mode choices, here 2.
    EXPECT_FLOAT_EQ (engine->paramValues[ParamIndex::voiceMode], 2.0f);
    EXPECT_FLOAT_EQ (engine->paramValues[parameterIndexOf ("flt_type")], 0.0f) << "an unknown choice renders as choice 0";
}

TEST (OfflineLevelling, RenderLengthFollowsTheCategorysPattern)
{
    struct Case { const char* category; size_t samples; };
    // Categories with no entry of their own get the Lead length: "Bell" and "anything" both render
    // 148800 samples.
    for (const auto& c : { Case { "Bass", 141600 }, Case { "FX", 192000 }, Case { "Pad", 124800 }, Case { "Chord", 124800 },
                           Case { "Stab", 124800 }, Case { "Keys", 124800 }, Case { "Arp", 134400 },
                           Case { "Lead", 148800 }, Case { "Bell", 148800 }, Case { "anything", 148800 } })
    {
        // With oscillator A off the patch is silent, so only the length is exercised here.
        const auto render = renderAudition (handMadePreset (c.category, { { "osc_a_on", 0 } }));
        EXPECT_EQ (render.left.size(), c.samples) << c.category;
        EXPECT_EQ (render.right.size(), c.samples) << c.category;
    }
}

TEST (OfflineLevelling, SilentPresetRisesToTheCeiling)
{
    const auto silent = handMadePreset ("Lead", { { "osc_a_on", 0 } });
    const auto render = renderAudition (silent);
    // The peak is exactly zero and the loudness falls below -100, so the solver has nothing to
    // measure against.
    EXPECT_EQ (render.measured.peak, 0.0f);
    EXPECT_LT (render.measured.loudness, -100.0f);
    EXPECT_FLOAT_EQ (render.master, -6.0f) << "the default master when the preset has none";
    // With nothing to hear, levelling pushes the master to the top of its allowed range, 6, the
    // same upper bound the next test enforces.
    EXPECT_FLOAT_EQ (levelGeneratedPreset (silent), 6.0f);
}

// Re-rendering at the corrected master meets the category's target, or sits at the peak ceiling,
// or the correction ran into a clamp.
TEST (OfflineLevelling, LevelledPresetsMeetTheirTarget)
{
    struct Case { const char* genre; const char* role; std::int32_t seed; };
    for (const auto& c : { Case { "House", "Bass", 1 }, Case { "Trance", "Pad", 2024 }, Case { "Techno", "Lead", 42 },
                           Case { "Big Room", "FX", 5 }, Case { "Deep House", "Keys", 8 }, Case { "Trap", "Bell", 13 } })
    {
        SCOPED_TRACE (std::string (c.genre) + "/" + c.role);
        const auto preset = generatePreset (c.genre, c.role, c.seed);
        const float master = levelGeneratedPreset (preset);
        ASSERT_TRUE (std::isfinite (master));
        EXPECT_GE (master, -24.0f);
        EXPECT_LE (master, 6.0f);

        const auto again = renderAudition (preset, master);
        // The 1e-9 floor keeps log10 away from zero on a silent render; that floor is -180 dB.
        const float peakDb = 20.0f * std::log10 (std::max (again.measured.peak, 1e-9f));
        const bool onTarget = std::abs (again.measured.loudness - levellingTarget (preset.category)) < 0.2f;
        // The ceiling is a peak of -1 dBFS, met within 0.2 dB.
        const bool atCeiling = std::abs (peakDb + 1.0f) < 0.2f;
        const bool clamped = master == -24.0f || master == 6.0f;
        EXPECT_TRUE (onTarget || atCeiling || clamped)
            << "loudness " << again.measured.loudness << " peak " << peakDb << " master " << master;
        // Whichever of the three cases holds, the peak must stay at or below -0.8 dB.
        EXPECT_LE (peakDb, -0.8f);
    }
}

// The levelling hears every note at the start of the 256-sample block that holds it, as a block
// of a real audio callback would: in the default phrase note 60 goes on in the block at sample 0
// and off in the block at 10496 (its own sample is 10560).
TEST (OfflineLevelling, NotesStartAtTheBlockThatHoldsThem)
{
    struct Event { int block; int note; bool on; };
    std::vector<Event> events;
    int block = 0;
    const auto pattern = auditionPattern ("Lead");
    // The last callback runs after each block is rendered and moves block to the start of the next
    // one. Each note event therefore records the block start at which it fired.
    playPatternAtBlockStarts (
        pattern, 48000.0, patternRenderLength (pattern, 48000.0), 256, [&] (int note) { events.push_back ({ block, note, true }); },
        [&] (int note) { events.push_back ({ block, note, false }); }, [&] (int start, int n) { block = start + n; });
    ASSERT_EQ (events.size(), 12u);
    EXPECT_EQ (events[0].block, 0);
    EXPECT_TRUE (events[0].on);
    EXPECT_EQ (events[1].note, 60);
    EXPECT_FALSE (events[1].on);
    // 10560 / 256 = 41.25, so the off falls in block 41, which starts at 41 × 256 = 10496.
    EXPECT_EQ (events[1].block, 10496);
    for (const auto& e : events)
        EXPECT_EQ (e.block % 256, 0);

    // The render the levelling measures is that one, to the sample: a phrase of short notes whose
    // attacks land mid-block tells the two timings apart.
    const auto preset = handMadePreset ("Lead", { { "env1_attack", 0.0 }, { "env1_release", 0.01 } });
    const auto render = renderAudition (preset);
    auto engine = std::make_unique<SynthEngine>();
    engine->prepare (48000.0);
    loadIntoEngine (*engine, preset);
    // The tempo must match what the audition uses, or the two renders could drift apart.
    engine->tempo = auditionTempo;
    std::vector<float> left (render.left.size()), right (render.left.size());
    const int total = (int) left.size();
    for (int b = 0; b < total; b += 256)
    {
        // The last block can be short: for the Lead length, 148800 - 581 × 256 leaves 64 samples.
        const int n = std::min (256, total - b);
        for (const auto& note : pattern)
        {
            // Seconds become a sample index by truncation, the same index the block test above
            // relies on.
            const int on = (int) (note.start * 48000.0), off = (int) ((note.start + note.length) * 48000.0);
            // Events are fired before the block renders, so a note sounds from the first sample of
            // the block that holds it.
            if (b <= on && on < b + n)
                engine->noteOn (note.note, 0.85f);
            if (b <= off && off < b + n)
                engine->noteOff (note.note);
        }
        engine->render (left.data() + b, right.data() + b, n);
    }
    // The float vectors are compared exactly, so any difference in timing or order shows.
    EXPECT_EQ (left, render.left);
    EXPECT_EQ (right, render.right);
}
