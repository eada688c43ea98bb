#include "core/ModSource.h"
#include "ui/controls/Knob.h"
#include "ui/look/Palette.h"
#include "tests/support/MessageLoopWait.h"
#include "tests/ui/shell/MainViewFixture.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/Screenshots.h"
#include "tests/ui/support/SyntheticMouse.h"

namespace
{
// Sources dragged across the main view: a chip held on a tab opens that page, and is dropped on a
// knob there.
struct MainViewDrag : uitest::MainViewFixture
{
    // A point of the view in the chip's coordinates.
    juce::Point<float> inChip (ui::SourceChip& chip, juce::Point<int> viewPoint)
    {
        return chip.getLocalPoint (view.get(), viewPoint.toFloat());
    }

    // The Arp page's Gate knob centre in view coordinates: page (16, 104), knob (513, 30, 113 x 76)
    // with a 60-px rotary in its middle.
    static constexpr juce::Point<int> gateCentre { 585, 164 };
};

TEST_F (MainViewDrag, ChipHeldOnTheArpTabOpensItAndDropsOnTheGateKnob)
{
    auto& chip = view->getSourceChip (0);   // L1
    ASSERT_EQ (chip.getSourceId(), modLfo1);
    auto& overlay = view->getDragOverlay();
    auto& gate = *view->getArpPage().arpKnobs[1];

    uitest::MouseSequence mouse (chip);
    mouse.down ({ 17.0f, 11.0f });
    mouse.dragTo (inChip (chip, ui::MainView::tabBounds (3).getCentre()));
    EXPECT_EQ (overlay.getHoveredTab(), &view->getTab (3));
    // The spring delay runs on the view's frame timer: the loop runs until the tab has opened.
    EXPECT_TRUE (runMessagesUntil ([&] { return view->getArpPage().isVisible(); })) << "the rest on the tab opens it";
    EXPECT_FALSE (view->getPage (0).isVisible());
    EXPECT_TRUE (view->getTab (3).getToggleState());

    // Far from the chip, over the note roll: the cable hangs and nothing accepts the source.
    mouse.dragTo (inChip (chip, { 300, 420 }));
    EXPECT_EQ (overlay.getHoveredKnob(), nullptr);
    for (const float scale : { 1.0f, 2.0f })
        EXPECT_TRUE (uitest::saveScreenshot (uitest::paintComponent (*view, scale), "drag_cable_" + juce::String ((int) scale) + "x").existsAsFile());

    mouse.dragTo (inChip (chip, gateCentre + juce::Point<int> (-30, -20)));
    mouse.dragTo (inChip (chip, gateCentre));
    EXPECT_EQ (overlay.getHoveredKnob(), &gate);
    EXPECT_TRUE (gate.dragHover);

    // The drag in progress, at scale 1 and 2: cable from the chip, tag "+ LFO 1", the ringed knob.
    view->timerCallback();
    for (const float scale : { 1.0f, 2.0f })
    {
        const auto image = uitest::paintComponent (*view, scale);
        EXPECT_TRUE (uitest::saveScreenshot (image, "drag_in_progress_" + juce::String ((int) scale) + "x").existsAsFile());
        const auto tag = (juce::Rectangle<float> (585.0f - 34.0f, 164.0f - 35.0f, 68.0f, 22.0f) * scale).toNearestInt();
        EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, tag, ui::Palette::magenta), ui::Palette::magenta, 40));
    }

    mouse.up();
    EXPECT_FALSE (overlay.isDragging());
    EXPECT_FALSE (gate.dragHover);
    EXPECT_EQ (slotValue (0, ParamIndex::modSrc), (float) modLfo1);
    EXPECT_EQ (slotValue (0, ParamIndex::modDst), (float) destinationChoice (indexOf ("arp_gate")));
    EXPECT_NEAR (slotValue (0, ParamIndex::modAmt), 0.35f, 1e-6f);
    ASSERT_EQ (gate.getModulations().size(), 1u);

    // An envelope is refused on the same knob: the engine moves the gate for all voices at once.
    auto& env1 = view->getSourceChip (8);
    ASSERT_EQ (env1.getSourceId(), modEnv1);
    uitest::MouseSequence second (env1);
    second.down ({ 17.0f, 11.0f });
    second.dragTo (inChip (env1, gateCentre));
    EXPECT_EQ (overlay.getHoveredKnob(), nullptr);
    EXPECT_FALSE (gate.dragHover);
    second.up();
    EXPECT_EQ (slotValue (1, ParamIndex::modSrc), 0.0f);
    EXPECT_EQ (slotValue (1, ParamIndex::modDst), 0.0f);
}

TEST_F (MainViewDrag, HoveringAChipRingsTheKnobsItModulates)
{
    view->showPage (3);
    route (0, modLfo1, "arp_gate", 0.4f);
    auto& chip = view->getSourceChip (0);
    auto& gate = *view->getArpPage().arpKnobs[1];
    view->timerCallback();
    EXPECT_FALSE (gate.isHighlighted());
    chip.mouseEnter (uitest::mouseEvent (chip, { 5.0f, 5.0f }, {}, { 5.0f, 5.0f }));
    view->timerCallback();
    EXPECT_TRUE (gate.isHighlighted());
    chip.mouseExit (uitest::mouseEvent (chip, { 5.0f, 5.0f }, {}, { 5.0f, 5.0f }));
    view->timerCallback();
    EXPECT_FALSE (gate.isHighlighted());
}
} // namespace
