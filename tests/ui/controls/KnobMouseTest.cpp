/*
 * Drives a knob with synthetic mouse events: dragging the modulation badge, right clicks, vertical
 * drags on the rotary, clicks that restore the default, and hover. MenuCountingKnob overrides
 * showContextMenu to count requests, so no popup opens. Most tests check both the parameter's raw
 * value and the GestureCounter record, which must show one begin and one end for the parameter a
 * drag moves.
 */
#include "core/ModSource.h"
#include "ui/parameters/ParameterFormat.h"
#include "tests/ui/controls/KnobFixture.h"
#include "tests/ui/support/GestureCounter.h"
#include "tests/ui/support/SyntheticMouse.h"

namespace
{
// Counts menu requests instead of opening a window.
struct MenuCountingKnob : ui::Knob
{
    using ui::Knob::Knob;
    void showContextMenu() override { ++menusShown; }
    int menusShown = 0;
};

struct KnobMouseTest : uitest::KnobFixture
{
    // The amount parameter index of a slot.
    static int amountIndex (int slot) { return ParamIndex::modSlot1 + ParamIndex::modSlotStride * slot + ParamIndex::modAmt; }
};

TEST_F (KnobMouseTest, BadgeDragMovesTheLastSlotsAmountInOneGesture)
{
    struct Case
    {
        float start, pixelsUp, end;
        const char* readout;
    };
    // Sixty pixels up takes 0.35 to 0.85, an increase of 0.5. Pulling 300 px down stops at -1, and
    // pushing 600 px up stops at +1. No movement keeps the start value. The readout shows the
    // source name with a signed percent.
    const Case cases[] = {
        { 0.35f, 60.0f, 0.85f, "LFO 1 +85%" },
        { 0.35f, -300.0f, -1.0f, "LFO 1 -100%" },
        { -0.2f, 600.0f, 1.0f, "LFO 1 +100%" },
        { 0.5f, 0.0f, 0.5f, "LFO 1 +50%" },
    };
    for (const auto& c : cases)
    {
        // Wide enough for the source's whole name in the readout.
        const auto knob = makeKnob ("flt_cutoff", 90, 106);
        // Slot 0 is routed too, so the test shows that the badge drags only the later slot 3.
        routeAndRefresh (*knob, 0, modEnv2, "flt_cutoff", 0.1f);      // not the one dragged
        routeAndRefresh (*knob, 3, modLfo1, "flt_cutoff", c.start);

        uitest::GestureCounter gestures (processor);
        uitest::MouseSequence mouse (knob->getBadge());
        mouse.down ({ 10.0f, 6.0f });
        // The readout appears on press with the starting amount.
        EXPECT_EQ (knob->getReadout(), "LFO 1 " + ui::formatSignedPercent (c.start));
        for (int step = 1; step <= 5; ++step)
            mouse.dragTo ({ 10.0f, 6.0f - c.pixelsUp * (float) step / 5.0f });
        EXPECT_EQ (knob->getReadout(), juce::String (c.readout));
        EXPECT_TRUE (knob->getBadge().isDragging());
        mouse.up();

        EXPECT_NEAR (slotValue (3, ParamIndex::modAmt), c.end, 1e-5f) << c.pixelsUp;
        EXPECT_NEAR (slotValue (0, ParamIndex::modAmt), 0.1f, 1e-6f);
        EXPECT_EQ (gestures.touched(), std::vector<int> { amountIndex (3) });
        EXPECT_EQ (gestures.at (amountIndex (3)).begins, 1);
        EXPECT_EQ (gestures.at (amountIndex (3)).ends, 1);
        // Releasing clears the readout and ends the drag.
        EXPECT_EQ (knob->getReadout(), "");
        EXPECT_FALSE (knob->getBadge().isDragging());
    }
}

TEST_F (KnobMouseTest, BadgeRightClickOpensTheMenuAndWithoutModulationIgnoresClicks)
{
    const auto knob = makeKnob<MenuCountingKnob> ("flt_cutoff");
    uitest::GestureCounter gestures (processor);
    uitest::MouseSequence badge (knob->getBadge());

    // Without modulation the badge ignores a left drag and opens no menu.
    badge.drag ({ 10.0f, 6.0f }, { 10.0f, -50.0f });
    EXPECT_TRUE (gestures.touched().empty());
    EXPECT_EQ (knob->menusShown, 0);

    routeAndRefresh (*knob, 0, modLfo1, "flt_cutoff", 0.35f);
    gestures.reset();
    // With a route present, a right drag on the badge opens the menu once and leaves the amount at
    // 0.35.
    badge.drag ({ 10.0f, 6.0f }, { 10.0f, -50.0f }, uitest::buttons::right);
    EXPECT_TRUE (gestures.touched().empty());
    EXPECT_EQ (knob->menusShown, 1);
    EXPECT_NEAR (slotValue (0, ParamIndex::modAmt), 0.35f, 1e-6f);
}

// A right press on the knob opens its menu and nothing else: no drag, no gesture, no reset.
TEST_F (KnobMouseTest, RightButtonChangesNothing)
{
    const auto knob = makeKnob<MenuCountingKnob> ("flt_cutoff");
    set ("flt_cutoff", 500.0f);
    uitest::GestureCounter gestures (processor);
    uitest::MouseSequence onSlider (knob->getSlider(), { knob.get() });
    const juce::Point<float> centre { 26.0f, 26.0f };

    onSlider.click (centre, uitest::buttons::right);
    onSlider.drag (centre, centre - juce::Point<float> (0.0f, 80.0f), uitest::buttons::right);
    onSlider.doubleClick (centre, uitest::buttons::right);
    onSlider.click (centre, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier | juce::ModifierKeys::altModifier));

    EXPECT_TRUE (gestures.touched().empty());
    EXPECT_NEAR (raw ("flt_cutoff"), 500.0f, 1e-3f);
    // One click, one drag, a double-click counted as two presses, and one Alt+right click make 5
    // presses.
    EXPECT_EQ (knob->menusShown, 5);         // one per press; the label strip area opens it too
    uitest::MouseSequence onStrip (*knob);
    // y 60 is below the 52 px rotary, in the label strip of the 68 px tall knob.
    onStrip.click ({ 26.0f, 60.0f }, uitest::buttons::right);
    EXPECT_EQ (knob->menusShown, 6);
}

TEST_F (KnobMouseTest, VerticalDragCovers220PixelsInOneGesture)
{
    struct Case
    {
        const char* id;
        float start;
        juce::Point<float> move;
        float end;
    };
    // The full travel is 220 px, so 110 px moves cutoff from 20 to its centre value of 1000, and
    // 400 px stops at 20000. For pan, 55 px down is a quarter of the travel, and a quarter of the
    // span from -1 to 1 is 0.5, so pan goes from 0 to -0.5.
    const Case cases[] = {
        { "flt_cutoff", 20.0f, { 0.0f, -110.0f }, 1000.0f },      // half the travel to the centre value
        { "flt_cutoff", 20.0f, { 110.0f, 0.0f }, 1000.0f },       // to the right counts as up
        { "flt_cutoff", 20.0f, { 0.0f, -400.0f }, 20000.0f },
        { "osc_a_pan", 0.0f, { 0.0f, 55.0f }, -0.5f },
    };
    for (const auto& c : cases)
    {
        const auto knob = makeKnob (c.id);
        set (c.id, c.start);
        uitest::GestureCounter gestures (processor);
        uitest::MouseSequence (knob->getSlider(), { knob.get() }).drag ({ 26.0f, 26.0f }, juce::Point<float> (26.0f, 26.0f) + c.move);
        // The tolerance is 0.1 % of the target plus a small fixed term, so targets of 0 and -0.5
        // are covered too.
        EXPECT_NEAR (raw (c.id), c.end, std::abs (c.end) * 1e-3f + 1e-4f) << c.id;
        EXPECT_EQ (gestures.touched(), std::vector<int> { indexOf (c.id) });
        EXPECT_EQ (gestures.at (indexOf (c.id)).begins, 1);
        EXPECT_EQ (gestures.at (indexOf (c.id)).ends, 1);
    }
}

TEST_F (KnobMouseTest, DoubleClickOrAltClickRestoresTheDefault)
{
    // Both a double-click and an Alt-click must return the fine tune to its default of 0, with
    // balanced begin and end gestures.
    for (const bool alt : { false, true })
    {
        const auto knob = makeKnob ("osc_a_fine");
        set ("osc_a_fine", 37.0f);
        uitest::GestureCounter gestures (processor);
        uitest::MouseSequence mouse (knob->getSlider(), { knob.get() });
        if (alt)
            mouse.click ({ 26.0f, 26.0f }, uitest::buttons::altLeft);
        else
            mouse.doubleClick ({ 26.0f, 26.0f });
        EXPECT_NEAR (raw ("osc_a_fine"), 0.0f, 1e-4f) << alt;
        EXPECT_GE (gestures.at (indexOf ("osc_a_fine")).begins, 1);
        EXPECT_EQ (gestures.at (indexOf ("osc_a_fine")).begins, gestures.at (indexOf ("osc_a_fine")).ends);
    }
}

TEST_F (KnobMouseTest, HoverMakesTheKnobHot)
{
    const auto knob = makeKnob ("flt_cutoff");
    uitest::MouseSequence slider (knob->getSlider(), { knob.get() });
    knob->mouseEnter (uitest::mouseEvent (knob->getSlider(), { 5.0f, 5.0f }, {}, { 5.0f, 5.0f }));
    EXPECT_TRUE (knob->isHot());
    // The slider's "hot" property follows isHot, reading 1.0 while hovered and 0.0 after the mouse
    // leaves.
    EXPECT_EQ ((double) knob->getSlider().getProperties()["hot"], 1.0);
    knob->mouseExit (uitest::mouseEvent (knob->getSlider(), { 5.0f, 5.0f }, {}, { 5.0f, 5.0f }));
    EXPECT_FALSE (knob->isHot());
    EXPECT_EQ ((double) knob->getSlider().getProperties()["hot"], 0.0);
}
} // namespace
