/*
 * Checks the main view's built structure at its default 1200 x 840 size: where each child sits,
 * the order children are stacked in, and what a click hits. It checks the start state too: the Osc
 * page and tab lit, chips, A/B buttons, tooltips, knob parameters and the knob list. The voice
 * mode box is driven both ways against its parameter, and the keyboard's range and colours are
 * checked. Last come showPage, which switches pages alone, and tab clicks, which also light the
 * tab and close the wavetable editor.
 */
#include "ui/controls/Knob.h"
#include "ui/look/Palette.h"
#include "tests/ui/shell/MainViewFixture.h"
#include "tests/ui/support/MessagePump.h"

#include <algorithm>

namespace
{
using MainViewStructure = uitest::MainViewFixture;

TEST_F (MainViewStructure, ChildrenSitWhereTheLayoutPutsThem)
{
    auto& v = *view;
    struct Placement
    {
        juce::Component* component;
        juce::Rectangle<int> bounds;
        const char* what;
    };
    // Bounds in view coordinates. Tabs step 90 px; chips step 38 px within a group (L1 560, L8
    // 826) and 46 px between groups. The five pages and the wavetable editor share one rectangle;
    // the browser is taller, reaching the visualizer's bottom at 728.
    const Placement placements[] = {
        { &v.getHeader(), { 0, 0, 1200, 64 }, "header" },
        { &v.getPresetBar(), { 262, 8, 498, 50 }, "preset bar" },
        { &v.getABButton (0), { 768, 20, 28, 26 }, "A" },
        { &v.getABButton (1), { 798, 20, 28, 26 }, "B" },
        { &v.getCopyButton(), { 828, 20, 42, 26 }, "Copy" },
        { &v.getUndoButton(), { 876, 20, 44, 26 }, "Undo" },
        { &v.getRedoButton(), { 922, 20, 44, 26 }, "Redo" },
        { &v.getVoiceModeBox(), { 972, 21, 74, 24 }, "voice mode" },
        { &v.getGlideKnob(), { 1050, 2, 62, 62 }, "Glide" },
        { &v.getMasterKnob(), { 1114, 2, 68, 62 }, "Master" },
        { &v.getTab (0), { 16, 70, 84, 28 }, "tab Osc" },
        { &v.getTab (1), { 106, 70, 84, 28 }, "tab Mod" },
        { &v.getTab (4), { 376, 70, 84, 28 }, "tab Matrix" },
        { &v.getSourceChip (0), { 560, 73, 35, 22 }, "L1" },
        { &v.getSourceChip (7), { 826, 73, 35, 22 }, "L8" },
        { &v.getSourceChip (8), { 872, 73, 35, 22 }, "E1" },
        { &v.getSourceChip (11), { 986, 73, 35, 22 }, "E4" },
        { &v.getSourceChip (12), { 1032, 73, 35, 22 }, "M1" },
        { &v.getSourceChip (15), { 1146, 73, 35, 22 }, "M4" },
        { &v.getPage (0), { 16, 104, 1168, 520 }, "Osc page" },
        { &v.getPage (2), { 16, 104, 1168, 520 }, "FX page" },
        { &v.getPage (4), { 16, 104, 1168, 520 }, "Matrix page" },
        { &v.getWavetableEditor(), { 16, 104, 1168, 520 }, "wavetable editor" },
        { &v.getPresetBrowser(), { 16, 104, 1168, 624 }, "preset browser" },
        { &v.getVisualizer(), { 16, 632, 1168, 96 }, "visualizer" },
        { &v.getKeyboard(), { 16, 736, 1168, 92 }, "keyboard" },
        { &v.getDragOverlay(), { 0, 0, 1200, 840 }, "drag overlay" },
    };
    // The view's default size, on which every bound above depends.
    EXPECT_EQ (v.getBounds(), juce::Rectangle<int> (0, 0, 1200, 840));
    for (const auto& p : placements)
    {
        EXPECT_EQ (p.component->getBounds(), p.bounds) << p.what;
        // Each is a direct child of the view, not nested in another panel.
        EXPECT_EQ (p.component->getParentComponent(), &v) << p.what;
    }
}

TEST_F (MainViewStructure, ChildrenAreStackedInBuildingOrderWithTheOverlayOnTopTakingNoClicks)
{
    auto& v = *view;
    // Listed in building order, so the child indices must come out ascending.
    const auto order = stackingOf ({ &v.getHeader(), &v.getTab (0), &v.getTab (4), &v.getSourceChip (0),
                                     &v.getSourceChip (15), &v.getPage (0), &v.getPage (4), &v.getPresetBar(),
                                     &v.getABButton (0), &v.getRedoButton(), &v.getMasterKnob(), &v.getGlideKnob(),
                                     &v.getVoiceModeBox(), &v.getVisualizer(), &v.getKeyboard(), &v.getPresetBrowser(),
                                     &v.getWavetableEditor(), &v.getDragOverlay() });
    EXPECT_TRUE (std::is_sorted (order.begin(), order.end()));
    // A child that is missing gives index -1, which could still sort; this count catches it.
    EXPECT_EQ (std::count (order.begin(), order.end(), -1), 0);
    // Last child means painted on top of everything.
    EXPECT_EQ (v.getChildren().getLast(), &v.getDragOverlay());

    bool self = true, children = true;
    // Both flags are filled by reference; false for both lets every click fall through to what
    // lies under the overlay.
    v.getDragOverlay().getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
    // A click on Master reaches the knob through the overlay.
    EXPECT_TRUE (v.getMasterKnob().isParentOf (v.getComponentAt (1148, 25)));
    // (58, 84) is the centre of tab 0, whose bounds are (16, 70, 84, 28).
    EXPECT_EQ (v.getComponentAt (16 + 42, 84), &v.getTab (0));
}

TEST_F (MainViewStructure, StartsOnTheOscPageWithEverythingItNeeds)
{
    auto& v = *view;
    const char* texts[] = { "Osc", "Mod", "FX", "Arp", "Matrix" };
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (v.getTab (i).getButtonText(), texts[i]);
        // One radio group with toggling on click, so lighting one tab turns the others off.
        EXPECT_EQ (v.getTab (i).getRadioGroupId(), 1);
        EXPECT_TRUE (v.getTab (i).getClickingTogglesState());
        EXPECT_EQ (v.getTab (i).getToggleState(), i == 0) << i;
        EXPECT_EQ (v.getPage (i).isVisible(), i == 0) << i;
    }
    EXPECT_FALSE (v.getPresetBrowser().isVisible());
    EXPECT_FALSE (v.getWavetableEditor().isVisible());
    EXPECT_TRUE (v.isTimerRunning());
    // The view's own frame timer.
    EXPECT_EQ (v.getTimerInterval(), 33);

    const char* chipLabels[] = { "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "E1", "E2", "E3", "E4", "M1", "M2", "M3", "M4" };
    // The source ids the chips carry, in chip order beside the labels.
    const int chipSources[] = { 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 17, 18, 19, 20 };
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ (v.getSourceChip (i).getLabel(), chipLabels[i]);
        EXPECT_EQ (v.getSourceChip (i).getSourceId(), chipSources[i]);
        EXPECT_TRUE (v.getSourceChip (i).isVisible());
    }

    EXPECT_EQ (v.getABButton (0).getButtonText(), "A");
    EXPECT_EQ (v.getABButton (1).getButtonText(), "B");
    for (int j = 0; j < 2; ++j)
        EXPECT_EQ (v.getABButton (j).getTooltip(), "A/B compare: switch between two versions of the sound");
    EXPECT_TRUE (v.getABButton (0).getToggleState());
    EXPECT_FALSE (v.getABButton (1).getToggleState());
    EXPECT_EQ (v.getCopyButton().getTooltip(), "Copy this version into the other slot");
    // Undo and Redo carry no tooltip.
    EXPECT_EQ (v.getUndoButton().getTooltip(), "");
    EXPECT_EQ (v.getRedoButton().getTooltip(), "");

    // Master and Glide are bound to parameter indices 0 and 3.
    EXPECT_EQ (v.getMasterKnob().getParameterIndex(), 0);
    EXPECT_EQ (v.getMasterKnob().getLabel(), "Master");
    EXPECT_EQ (v.getGlideKnob().getParameterIndex(), 3);
    EXPECT_EQ (v.getGlideKnob().getLabel(), "Glide");
    // The pages' knobs first, page by page in the order each made them, then Master and Glide.
    std::vector<ui::Knob*> knobs;
    // Pages 0 to 3 only; the dynamic_cast to a reference throws if a page is not a ui::Page.
    for (int page = 0; page < 4; ++page)
        for (const auto& knob : dynamic_cast<ui::Page&> (v.getPage (page)).knobs)
            knobs.push_back (knob.get());
    knobs.push_back (&v.getMasterKnob());
    knobs.push_back (&v.getGlideKnob());
    // Vector equality, so the order counts as well as the members.
    EXPECT_EQ (v.allKnobs, knobs);
    const auto& macros = v.getModPage().macroKnobs;
    ASSERT_EQ (macros.size(), 4u);
    // The four macro knobs take consecutive parameters, 5 to 8.
    EXPECT_EQ (macros[0]->getParameterIndex(), 5);
    EXPECT_EQ (macros[3]->getParameterIndex(), 8);
}

TEST_F (MainViewStructure, VoiceModeBoxListsTheModesAndDrivesTheParameter)
{
    auto& box = view->getVoiceModeBox();
    // Item ids start at 1 while the parameter starts at 0: id 3 (Legato) sets 2.0, and 1.0 selects
    // id 2 (Mono).
    ASSERT_EQ (box.getNumItems(), 3);
    EXPECT_EQ (box.getItemText (0), "Poly");
    EXPECT_EQ (box.getItemText (1), "Mono");
    EXPECT_EQ (box.getItemText (2), "Legato");
    EXPECT_EQ (box.getItemId (2), 3);
    EXPECT_EQ (box.getTooltip(), "Poly: chords. Mono: one note, retriggers. Legato: one note, slides without retriggering");
    EXPECT_EQ (box.getSelectedId(), 1);

    // Synchronous, so the parameter has changed before the next line reads it.
    box.setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (raw ("voice_mode"), 2.0f);
    // The other direction: a parameter change moves the box.
    set ("voice_mode", 1.0f);
    EXPECT_EQ (box.getSelectedId(), 2);
}

TEST_F (MainViewStructure, KeyboardCoversTheFiveOctavesWithoutScrollButtons)
{
    auto& keys = view->getKeyboard();
    // With this range and key width nothing needs scrolling, so every child, the scroll buttons
    // included, must be hidden.
    EXPECT_EQ (keys.getRangeStart(), 24);
    EXPECT_EQ (keys.getRangeEnd(), 96);
    EXPECT_EQ (keys.getKeyWidth(), 27.0f);
    EXPECT_EQ (keys.getOrientation(), juce::MidiKeyboardComponent::horizontalKeyboard);
    for (auto* child : keys.getChildren())
        EXPECT_FALSE (child->isVisible());
    EXPECT_EQ (keys.findColour (juce::MidiKeyboardComponent::whiteNoteColourId), ui::Palette::background);
    // Separator and shadow are fully transparent.
    EXPECT_EQ (keys.findColour (juce::MidiKeyboardComponent::keySeparatorLineColourId), juce::Colour (0x00000000));
    EXPECT_EQ (keys.findColour (juce::MidiKeyboardComponent::shadowColourId), juce::Colour (0x00000000));
    EXPECT_EQ (keys.findColour (juce::MidiKeyboardComponent::textLabelColourId), ui::Palette::textDim);
}

TEST_F (MainViewStructure, ShowPageShowsThatPageAloneAndClosesTheWavetableEditor)
{
    auto& v = *view;
    for (int page = 0; page < 5; ++page)
    {
        // Opened again on each pass, because showPage closes it.
        v.openWavetableEditor (0);
        ASSERT_TRUE (v.getWavetableEditor().isVisible());
        v.showBrowser (true);
        // Shown with the browser open, to prove the browser stays.
        v.showPage (page);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ (v.getPage (i).isVisible(), i == page) << page << " " << i;
        EXPECT_FALSE (v.getWavetableEditor().isVisible()) << page;
        // Neither the tabs nor the browser follow.
        EXPECT_TRUE (v.getTab (0).getToggleState());
        EXPECT_TRUE (v.getPresetBrowser().isVisible());
        // Closed again so the next pass starts the same way.
        v.showBrowser (false);
    }
}

TEST_F (MainViewStructure, TabClicksSwitchPagesAndTheActiveTabStaysOn)
{
    auto& v = *view;
    // triggerClick posts its click as a message, so the loop must run before the page changes.
    v.getTab (2).triggerClick();
    uitest::pumpMessages (50);
    EXPECT_TRUE (v.getTab (2).getToggleState());
    EXPECT_FALSE (v.getTab (0).getToggleState());
    EXPECT_TRUE (v.getPage (2).isVisible());
    EXPECT_FALSE (v.getPage (0).isVisible());

    v.openWavetableEditor (1);
    // A second click on the lit tab keeps it on and still closes the wavetable editor.
    v.getTab (2).triggerClick();
    uitest::pumpMessages (50);
    EXPECT_TRUE (v.getTab (2).getToggleState());
    EXPECT_TRUE (v.getPage (2).isVisible());
    EXPECT_FALSE (v.getWavetableEditor().isVisible());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (v.getTab (i).getToggleState(), i == 2) << i;
}
} // namespace
