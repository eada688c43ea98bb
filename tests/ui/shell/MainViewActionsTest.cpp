/*
 * Drives the main view through its buttons and callbacks and checks the processor afterwards. The
 * A/B tests check that the active button changes nothing, that an empty slot takes the current
 * sound, and that copy fills B without switching. The editor tests check that a user table opens
 * as it is and a factory table as a renamed copy that also plays, and that commit clamps the frame
 * index. Browser, macro-label, preset-stepping and generate tests cover the rest, pumping messages
 * where updates arrive later.
 */
#include "core/wavetable/FrameTools.h"
#include "ui/controls/Knob.h"
#include "tests/ui/shell/MainViewFixture.h"
#include "tests/support/HeardNotes.h"
#include "tests/ui/support/MessagePump.h"

#include <cmath>

namespace
{
// Adds helpers on top of the shared view fixture: shaping a distinct sound, comparing every
// parameter with a range-scaled tolerance, clicking, and building user tables.
struct MainViewActions : uitest::MainViewFixture
{
    // A sound away from the defaults in several groups.
    void shapeSound (float level)
    {
        set ("master", -10.0f * level);
        set ("osc_a_pos", 0.3f * level);
        set ("flt_cutoff", 800.0f * level);
        set ("voice_mode", 2.0f);
        route (4, 5, "osc_b_level", 0.25f * level);
    }

    // Every value as it was, up to the float step that a trip through a document may move a
    // value on a skewed range by.
    ::testing::AssertionResult soundIs (const std::vector<float>& expected) const
    {
        // Parameters are compared by position in parameterTable, so expected must come from
        // allValues on the same table.
        const auto now = allValues();
        const auto& table = parameterTable();
        // The tolerance scales with each parameter's span: a range of 0 to 100 allows a difference
        // of 0.0001.
        for (size_t i = 0; i < now.size(); ++i)
            if (std::abs (now[i] - expected[i]) > 1.0e-6f * (table[i].maxValue - table[i].minValue))
                return ::testing::AssertionFailure() << table[i].id << " is " << now[i] << ", not " << expected[i];
        return ::testing::AssertionSuccess();
    }

    void click (juce::Button& button)
    {
        button.triggerClick();
        // juce::Button::triggerClick delivers the click through the message queue, so nothing has
        // happened until messages are pumped.
        uitest::pumpMessages (30);
    }

    bool abButtonsShow (int slot) const
    {
        // Requires exactly the slot's button to be on and the other off. Two lit or two dark
        // buttons fail.
        return view->getABButton (0).getToggleState() == (slot == 0) && view->getABButton (1).getToggleState() == (slot == 1);
    }

    static UserTable sawTable (const std::string& name, int frames)
    {
        UserTable table;
        table.name = name;
        for (int f = 0; f < frames; ++f)
        {
            std::vector<float> frame (UserTable::frameSize);
            for (int s = 0; s < UserTable::frameSize; ++s)
                frame[(size_t) s] = (2.0f * (float) s / UserTable::frameSize - 1.0f) * (float) (f + 1) / (float) frames;
            table.frames.push_back (frame);
        }
        return table;
    }

    // Reads the table-choice parameter of oscillator osc, offset by oscStride per oscillator.
    float oscTableChoice (int osc) const { return raw (ParamIndex::oscA + ParamIndex::oscStride * osc + ParamIndex::oscTable); }
};

TEST_F (MainViewActions, ClickingTheActiveABButtonChangesNothing)
{
    shapeSound (1.0f);
    const auto before = allValues();
    click (view->getABButton (0));
    EXPECT_EQ (processor.abIndex, 0);
    EXPECT_EQ (allValues(), before);
    EXPECT_TRUE (abButtonsShow (0));

    // Nothing was stored either: B, still empty, takes the sound as it is when first entered.
    shapeSound (0.5f);
    const auto now = allValues();
    // B is entered for the first time here, so it takes the 0.5 sound that A now holds.
    click (view->getABButton (1));
    EXPECT_TRUE (soundIs (now));
}

TEST_F (MainViewActions, FirstSwitchKeepsEverySoundValueAndBothButtonsFollow)
{
    shapeSound (1.0f);
    const auto before = allValues();
    // B was empty, so switching copies the current sound rather than loading anything.
    click (view->getABButton (1));
    EXPECT_EQ (processor.abIndex, 1);
    EXPECT_TRUE (soundIs (before));
    EXPECT_TRUE (abButtonsShow (1));

    // Back and forth between two different versions.
    shapeSound (0.5f);
    const auto second = allValues();
    click (view->getABButton (0));
    EXPECT_TRUE (soundIs (before));
    EXPECT_TRUE (abButtonsShow (0));
    click (view->getABButton (1));
    EXPECT_TRUE (soundIs (second));
    EXPECT_TRUE (abButtonsShow (1));
}

TEST_F (MainViewActions, CopyThenSwitchLoadsTheCopiedSound)
{
    shapeSound (1.0f);
    const auto copied = allValues();
    // The copy fills B but stays on A, so the later 0.4 changes to A leave B holding the copied
    // sound.
    click (view->getCopyButton());
    EXPECT_EQ (processor.abIndex, 0);
    EXPECT_TRUE (abButtonsShow (0));

    shapeSound (0.4f);
    click (view->getABButton (1));
    EXPECT_TRUE (soundIs (copied));
}

TEST_F (MainViewActions, OpeningTheWavetableEditorOnAUserTableEditsItUnchanged)
{
    const auto mine = sawTable ("Mine", 3);
    auto copy = mine;
    // The processor takes its own table, and mine stays as the reference for comparison.
    processor.setUserTable (1, std::move (copy));

    view->getOscPage().onEditWavetable (1);
    const auto& editor = view->getWavetableEditor();
    EXPECT_TRUE (editor.isVisible());
    EXPECT_EQ (editor.oscillator, 1);
    EXPECT_EQ (editor.currentFrame, 0);
    EXPECT_EQ (editor.table.name, "Mine");
    EXPECT_EQ (editor.table.frames, mine.frames);
    EXPECT_EQ (processor.userTables[1].name, "Mine");
    EXPECT_EQ (processor.userTables[1].frames, mine.frames);
    // Choice 5 is the value the table parameter holds once the oscillator plays its user table.
    EXPECT_EQ (oscTableChoice (1), 5.0f);
}

TEST_F (MainViewActions, OpeningTheWavetableEditorOnAFactoryTableEditsACopyAndPlaysIt)
{
    ASSERT_EQ (oscTableChoice (0), 0.0f);
    const auto* factory = processor.engine.getOscTable (0, 0.0f);
    ASSERT_NE (factory, nullptr);
    ASSERT_EQ (factory->name, "Basic Shapes");
    ASSERT_EQ (factory->frameCount, 4);

    view->showBrowser (true);
    // For a factory table the editor starts from level 0 of each frame, adds " (edit)" to the
    // name, stores it as the oscillator's user table and switches the oscillator to play it.
    view->openWavetableEditor (0);
    const auto& editor = view->getWavetableEditor();
    EXPECT_EQ (editor.table.name, "Basic Shapes (edit)");
    ASSERT_EQ (editor.table.frames.size(), 4u);
    for (int f = 0; f < 4; ++f)
    {
        const float* level0 = factory->level (f, 0);
        EXPECT_EQ (editor.table.frames[(size_t) f], std::vector<float> (level0, level0 + UserTable::frameSize)) << f;
    }
    EXPECT_EQ (processor.userTables[0].name, "Basic Shapes (edit)");
    EXPECT_EQ (processor.userTables[0].frames, editor.table.frames);
    EXPECT_EQ (oscTableChoice (0), 5.0f);
    const auto* playing = processor.engine.getOscTable (0, oscTableChoice (0));
    ASSERT_NE (playing, nullptr);
    EXPECT_EQ (playing->name, "Basic Shapes (edit)");

    // Opened over an open browser, the editor lies in front of it.
    EXPECT_GT (view->getIndexOfChildComponent (&editor), view->getIndexOfChildComponent (&view->getPresetBrowser()));
    editor.onClose();
    EXPECT_FALSE (editor.isVisible());
}

TEST_F (MainViewActions, WavetableEditorCommitKeepsTheFrameIndexInsideTheTable)
{
    auto& editor = view->getWavetableEditor();
    struct Case
    {
        int frames, current, expected;
    };
    // The frame index is clamped into [0, frames - 1]: -2 becomes 0, 7 becomes 2 with 3 frames,
    // and an empty table gives 0.
    const Case cases[] = { { 3, -2, 0 }, { 3, 7, 2 }, { 3, 1, 1 }, { 0, 4, 0 } };
    for (const auto& c : cases)
    {
        editor.oscillator = 2;
        editor.table = sawTable ("T", c.frames);
        editor.currentFrame = c.current;
        editor.commitTable();
        EXPECT_EQ (editor.currentFrame, c.expected) << c.frames << " " << c.current;
        EXPECT_EQ (processor.userTables[2].frames.size(), (size_t) c.frames);
    }
}

TEST_F (MainViewActions, BrowserOpensOnTopAndClosingItStopsTheAudition)
{
    auto& browser = view->getPresetBrowser();
    view->getPresetBar().onBrowse();
    EXPECT_TRUE (browser.isVisible());
    EXPECT_EQ (browser.filtered.size(), processor.presetLibrary.presets.size());

    // Prepares the processor so playBlocks can render. The audition's first block must hold
    // exactly one note-on.
    processor.setPlayConfigDetails (0, 2, 48000.0, 512);
    processor.prepareToPlay (48000.0, 512);
    processor.startAudition ("Bass");
    ASSERT_EQ (testnotes::noteOnsIn (testnotes::playBlocks (processor, 1)), 1);

    // Hiding the browser releases the note and plays nothing more of the phrase.
    view->getPresetBar().onBrowse();
    EXPECT_FALSE (browser.isVisible());
    // Over the whole phrase's length, the only event left is the released note's note-off, in the
    // first block.
    const auto afterHiding = testnotes::playBlocks (processor, testnotes::phraseBlocks ("Bass"));
    ASSERT_EQ (afterHiding.size(), 1u);
    EXPECT_FALSE (afterHiding[0].on);
    EXPECT_EQ (afterHiding[0].block, 0);

    // Closing it stops a phrase that has not started yet.
    view->showBrowser (true);
    processor.startAudition ("Pad");
    browser.onClose();
    EXPECT_FALSE (browser.isVisible());
    EXPECT_TRUE (testnotes::playBlocks (processor, testnotes::phraseBlocks ("Pad")).empty());
}

TEST_F (MainViewActions, MacroKnobsFollowTheLoadedPresetsNames)
{
    const auto& knobs = view->getModPage().macroKnobs;
    ASSERT_EQ (knobs.size(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (knobs[(size_t) i]->getLabel(), "Macro " + juce::String (i + 1));
        EXPECT_EQ (knobs[(size_t) i]->getParameterIndex(), 5 + i);
    }

    // Missing and empty macro names fall back to "Macro n": the second entry is empty and the
    // fourth is missing.
    ASSERT_TRUE (processor.loadJson (R"({"format": "sylvor-preset", "name": "Named", "macros": ["Cut", "", "Air"]})"));
    uitest::pumpMessages (30);
    const char* expected[] = { "Cut", "Macro 2", "Air", "Macro 4" };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (knobs[(size_t) i]->getLabel(), expected[i]) << i;

    // A preset without macros puts back every default label.
    ASSERT_TRUE (processor.loadJson (R"({"format": "sylvor-preset", "name": "Plain"})"));
    uitest::pumpMessages (30);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (knobs[(size_t) i]->getLabel(), "Macro " + juce::String (i + 1));
}

TEST_F (MainViewActions, StepsThroughTheBrowsersListWrappingAtBothEnds)
{
    const int n = (int) view->getPresetBrowser().filtered.size();
    ASSERT_GT (n, 2);
    // -1 means no library preset is loaded. A step forward from there lands on 0, and a step back
    // from 0 wraps to n - 1.
    ASSERT_EQ (processor.currentPresetIndex, -1);

    view->getPresetBar().onStep (1);
    EXPECT_EQ (processor.currentPresetIndex, 0);
    view->getPresetBar().onStep (-1);
    EXPECT_EQ (processor.currentPresetIndex, n - 1);
    view->getPresetBar().onStep (1);
    EXPECT_EQ (processor.currentPresetIndex, 0);

    // An empty list does nothing.
    view->getPresetBrowser().filtered.clear();
    // With no entries stepping returns early, so the index stays 0.
    view->stepPreset (1);
    EXPECT_EQ (processor.currentPresetIndex, 0);
}

TEST_F (MainViewActions, GenerateLoadsAGeneratedSound)
{
    view->getPresetBar().onStep (1);
    ASSERT_EQ (processor.currentPresetIndex, 0);
    view->getPresetBar().onGenerate ("Techno", "Bass");
    // A generated sound is not a library entry, so the index goes back to -1.
    EXPECT_EQ (processor.currentPresetIndex, -1);
    EXPECT_EQ (processor.getPresetInfo().genre, "Techno");
}

} // namespace
