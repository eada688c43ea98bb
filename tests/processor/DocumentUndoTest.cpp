#include "processor/SylvorProcessor.h"
#include "core/wavetable/FrameTools.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/DocumentHelpers.h"
#include "tests/support/ScopedTestHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace testdoc;

namespace
{
// A hand-made table nothing else could rebuild: two frames of odd harmonics.
UserTable handMadeUndoTable()
{
    UserTable table;
    table.name = "Hand Made";
    table.frames.push_back (harmonicsToFrame ({ 1.0f, 0.0f, 0.3f }));
    table.frames.push_back (harmonicsToFrame ({ 0.5f, 0.0f, 0.0f, 0.0f, 0.7f }));
    return table;
}

// Two state documents describe the same sound: the same extras and preset information, and the
// same parameters (a value that went through Undo and Redo may differ in its last float bits).
void expectSameSound (const juce::String& actual, const juce::String& expected)
{
    const auto a = parse (actual), b = parse (expected);
    EXPECT_EQ (juce::JSON::toString (a["extra"]), juce::JSON::toString (b["extra"]));
    EXPECT_EQ (juce::JSON::toString (a["preset"]), juce::JSON::toString (b["preset"]));
    EXPECT_EQ (keysOf (a["params"]), keysOf (b["params"]));
    for (const auto& key : keysOf (b["params"]))
    {
        const auto x = a["params"][juce::Identifier (key)], y = b["params"][juce::Identifier (key)];
        if (y.isString())
            EXPECT_EQ (x.toString(), y.toString()) << key;
        else
            EXPECT_NEAR ((double) x, (double) y, 1e-5 * std::max (1.0, std::abs ((double) y))) << key;
    }
}

struct DocumentUndoFixture : ::testing::Test
{
    ScopedTestHome home;
    SylvorProcessor processor;

    // A sound with every kind of extra data, as a musician builds it, then a step boundary.
    void buildOwnSound()
    {
        loadPresetInfo (processor, "My Sound", "Mine");
        processor.setUserTable (1, handMadeUndoTable());
        processor.setLfoShape (2, { { 0.0f, 0.0f, 0.0f }, { 0.3f, 1.0f, 0.4f }, { 1.0f, 0.0f, 0.0f } });
        int order[numFxTypes];
        for (int i = 0; i < numFxTypes; ++i)
            order[i] = numFxTypes - 1 - i;
        processor.setFxOrder (order);
        setRaw (processor, "flt_cutoff", 777.0f);
        processor.currentPresetIndex = -1;
        processor.apvts.copyState();
        processor.undoManager.beginNewTransaction();
    }

    // The user table the audio thread would play for oscillator `osc`.
    juce::String playedUserTableName (int osc)
    {
        const auto* table = processor.engine.getOscTable (osc, (float) OscTable::user);
        return table != nullptr ? juce::String (table->name) : juce::String();
    }
};
} // namespace

TEST (DocumentUndoStart, HistoryIsEmptyAfterBuildingAndAfterARestore)
{
    ScopedTestHome home;
    juce::MemoryBlock saved;
    {
        SylvorProcessor before;
        setRaw (before, "master", -12.0f);
        before.setUserTable (0, handMadeUndoTable());
        before.getStateInformation (saved);
    }

    SylvorProcessor processor;
    processor.apvts.copyState();
    EXPECT_FALSE (processor.undoManager.canUndo()) << "a new processor";

    processor.setStateInformation (saved.getData(), (int) saved.getSize());
    processor.apvts.copyState();
    EXPECT_FALSE (processor.undoManager.canUndo()) << "right after the restore";
    EXPECT_FALSE (processor.undoManager.undo());
    EXPECT_FLOAT_EQ (raw (processor, "master"), -12.0f);
    EXPECT_EQ (processor.userTables[0].name, "Hand Made");

    // What the musician does afterwards is undoable as always.
    setRaw (processor, "master", -3.0f);
    processor.apvts.copyState();
    ASSERT_TRUE (processor.undoManager.undo());
    EXPECT_FLOAT_EQ (raw (processor, "master"), -12.0f);
}

// Every way a document replaces the sound: Undo brings back the whole previous state document
// (parameters, user tables, shapes, order, name) and the library index; Redo the loaded one.
TEST_F (DocumentUndoFixture, EveryLoadIsOneStepThatUndoesAndRedoesTheWholeSound)
{
    ASSERT_GT (processor.presetLibrary.presets.size(), 3u);
    const std::vector<int> order { 0, 1, 2, 3 };
    struct Case
    {
        const char* name;
        const char* step;
        std::function<bool()> load;
    };
    const std::vector<Case> cases {
        { "browser", "Load preset", [&] { return processor.loadLibraryPreset (2); } },
        { "next", "Load preset", [&] { return processor.stepPreset (1, order); } },
        { "previous", "Load preset", [&] { return processor.stepPreset (-1, order); } },
        { "generate", "Generate", [&] { return processor.loadGeneratedPreset ("House", "Bass").isNotEmpty(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        buildOwnSound();
        const auto mine = processor.writeState();

        ASSERT_TRUE (c.load());
        const auto loaded = processor.writeState();
        const int loadedIndex = processor.currentPresetIndex;
        ASSERT_NE (loaded, mine);
        EXPECT_TRUE (processor.userTables[1].frames.empty()) << "the load replaced the hand-made table";
        EXPECT_EQ (processor.undoManager.getUndoDescription(), c.step);

        ASSERT_TRUE (processor.undoManager.undo());
        expectSameSound (processor.writeState(), mine);
        EXPECT_EQ (processor.currentPresetIndex, -1);
        EXPECT_EQ (processor.getPresetInfo().name, "My Sound");
        EXPECT_EQ (playedUserTableName (1), "Hand Made") << "the engine plays the table again";
        EXPECT_EQ (processor.engine.fx.orderAt (0), numFxTypes - 1);

        ASSERT_TRUE (processor.undoManager.redo());
        expectSameSound (processor.writeState(), loaded);
        EXPECT_EQ (processor.currentPresetIndex, loadedIndex);
        EXPECT_NE (playedUserTableName (1), "Hand Made");

        // Back to the hand-made sound for the next case; the history of this one goes.
        ASSERT_TRUE (processor.undoManager.undo());
        processor.undoManager.clearUndoHistory();
    }
}

TEST_F (DocumentUndoFixture, UndoOfAnABSwitchReturnsToTheSlotAndItsWholeSound)
{
    buildOwnSound();
    processor.copyToOtherAB();
    const auto versionA = processor.writeState();

    ASSERT_TRUE (processor.toggleAB());   // B starts as a copy of A
    processor.setUserTable (1, {});
    processor.setLfoShape (2, {});
    setRaw (processor, "flt_cutoff", 2000.0f);
    processor.apvts.copyState();
    processor.undoManager.beginNewTransaction();
    const auto versionB = processor.writeState();

    ASSERT_TRUE (processor.toggleAB());   // back to A
    EXPECT_EQ (processor.abIndex, 0);
    expectSameSound (processor.writeState(), versionA);

    ASSERT_TRUE (processor.undoManager.undo());
    EXPECT_EQ (processor.abIndex, 1);
    expectSameSound (processor.writeState(), versionB);

    // Switching on from there still finds A's version in its slot.
    ASSERT_TRUE (processor.toggleAB());
    expectSameSound (processor.writeState(), versionA);
}

TEST_F (DocumentUndoFixture, ARefusedDocumentRecordsNothing)
{
    buildOwnSound();
    const auto mine = processor.writeState();
    processor.presetLibrary.presets[0].json = "{\"format\": \"something else\"}";
    EXPECT_FALSE (processor.loadLibraryPreset (0));
    EXPECT_EQ (processor.writeState(), mine);
    processor.apvts.copyState();
    EXPECT_EQ (processor.undoManager.getUndoDescription(), "") << "only the hand-made sound's own steps";
}

// Undo hands tables to the engine as a load does: the callback that follows allocates nothing
// and frees nothing, and plays the restored table.
TEST_F (DocumentUndoFixture, UndoAndRedoKeepTheAudioThreadsHandOff)
{
    processor.setPlayConfigDetails (0, 2, 48000.0, 256);
    processor.prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    buildOwnSound();
    setRaw (processor, "osc_b_on", 1.0f);
    processor.apvts.copyState();
    processor.undoManager.beginNewTransaction();
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    processor.processBlock (buffer, midi);

    for (int round = 0; round < 12; ++round)
    {
        if (round % 2 == 0)
            ASSERT_TRUE (processor.loadLibraryPreset (round % 3));
        else
            ASSERT_TRUE (processor.undoManager.undo());
        midi.clear();
        const auto before = allocationsOnThisThread();
        processor.processBlock (buffer, midi);
        EXPECT_EQ (allocationsOnThisThread() - before, 0u) << "round " << round;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i)));
    }
    EXPECT_EQ (playedUserTableName (1), "Hand Made");
}

// A long history over one big hand-made table holds that table once, however many loads it spans.
TEST_F (DocumentUndoFixture, StepsShareAnUnchangedTable)
{
    buildOwnSound();
    const auto first = processor.captureExtras();
    const auto second = processor.captureExtras();
    EXPECT_EQ (first.tables[1].get(), second.tables[1].get());
    EXPECT_EQ (first.tables[1]->name, "Hand Made");

    auto edited = handMadeUndoTable();
    edited.frames[0][0] = 0.5f;
    processor.setUserTable (1, std::move (edited));
    const auto third = processor.captureExtras();
    EXPECT_NE (third.tables[1].get(), first.tables[1].get());
    EXPECT_EQ (third.tables[1]->frames[0][0], 0.5f);
    EXPECT_EQ (first.tables[1]->frames[0][0], handMadeUndoTable().frames[0][0]) << "a step's table never changes";
}
