#include "core/ModSource.h"
#include "ui/controls/Knob.h"
#include "ui/controls/ModDrag.h"
#include "ui/controls/ModDragOverlay.h"
#include "ui/controls/SourceChip.h"
#include "ui/render/FrameSchedule.h"
#include "ui/look/Palette.h"
#include "tests/ui/controls/KnobFixture.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/MessagePump.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/RepaintCounter.h"
#include "tests/ui/support/SyntheticMouse.h"

#include <memory>
#include <vector>

namespace
{
// A small stand-in for the main view: two source chips, a voice knob, an effect knob and the
// arpeggiator's gate knob inside a panel, a page tab, and the overlay on top of everything.
struct ModDragHost : uitest::KnobFixture
{
    juce::Component host, panel;
    std::unique_ptr<ui::Knob> position, delayMix, gate;
    ui::SourceChip lfo1 { modLfo1, "L1" }, env1 { modEnv1, "E1" };
    juce::TextButton tab { "FX" };
    ui::ModDragOverlay overlay;
    // The overlay's spring timer runs on a schedule whose time the tests move.
    juce::uint32 time = 0;
    ui::FrameSchedule schedule { [this] { return time; } };

    // A button's click is posted: whatever clicks are waiting are delivered.
    static void deliverClicks() { uitest::pumpMessages (10); }

    // Frames every 10 ms for `ms` milliseconds.
    void passTime (int ms)
    {
        for (int t = 0; t < ms; t += 10)
        {
            time += 10;
            schedule.frameArrived();
        }
    }

    void SetUp() override
    {
        schedule.attach (overlay);
        host.setBounds (0, 0, 600, 400);
        host.setVisible (true);
        host.addAndMakeVisible (lfo1);
        host.addAndMakeVisible (env1);
        lfo1.setBounds (10, 10, 35, 22);
        env1.setBounds (50, 10, 35, 22);
        tab.setClickingTogglesState (true);
        tab.setRadioGroupId (1);
        tab.setBounds (400, 10, 84, 28);
        host.addAndMakeVisible (tab);

        panel.setBounds (100, 100, 400, 200);
        host.addAndMakeVisible (panel);
        position = makeKnob ("osc_a_pos");
        delayMix = makeKnob ("dly_mix");
        gate = makeKnob ("arp_gate");
        for (auto [knob, x] : { std::pair { position.get(), 20 }, { delayMix.get(), 120 }, { gate.get(), 220 } })
        {
            knob->setTopLeftPosition (x, 40);
            panel.addAndMakeVisible (*knob);
        }

        overlay.setBounds (host.getLocalBounds());
        host.addAndMakeVisible (overlay);
    }

    // The rotary centre of a knob, in chip coordinates.
    juce::Point<float> centreOf (ui::Knob& knob, ui::SourceChip& chip) const
    {
        return chip.getLocalPoint (&knob, juce::Point<float> (26.0f, 26.0f));
    }
    juce::Point<float> centreOf (juce::Component& c, ui::SourceChip& chip) const
    {
        return chip.getLocalPoint (&c, c.getLocalBounds().getCentre().toFloat());
    }

    static juce::Point<float> chipCentre() { return { 17.0f, 11.0f }; }

    // Drags a chip from its centre to a point in steps and drops it there.
    void dragAndDrop (ui::SourceChip& chip, juce::Point<float> to)
    {
        uitest::MouseSequence mouse (chip);
        mouse.drag (chipCentre(), to);
    }

    std::vector<float> allSlots() const
    {
        std::vector<float> values;
        for (int i = ParamIndex::modSlot1; i < ParamIndex::modSlot1 + 3 * ParamIndex::numModSlots; ++i)
            values.push_back (raw (i));
        return values;
    }
};

TEST_F (ModDragHost, ADragStartsAtFourPixelsAndThenFollowsEveryMove)
{
    uitest::MouseSequence mouse (lfo1);
    mouse.down (chipCentre());
    mouse.dragTo (chipCentre() + juce::Point<float> (3.0f, 0.0f));
    mouse.dragTo (chipCentre() + juce::Point<float> (2.0f, 2.0f));   // 2.83 rounds to 3
    EXPECT_FALSE (overlay.isDragging());
    EXPECT_EQ (overlay.dragSource, 0);

    mouse.dragTo (chipCentre() + juce::Point<float> (4.0f, 0.0f));
    EXPECT_EQ (overlay.dragSource, modLfo1);
    EXPECT_EQ (overlay.getCableStart(), juce::Point<float> (27.0f, 21.0f));   // the chip's centre in whole pixels
    EXPECT_EQ (overlay.getPointer(), juce::Point<float> (31.0f, 21.0f));

    // Once started, moves back near the press still move the cable.
    mouse.dragTo (chipCentre() + juce::Point<float> (1.0f, 0.0f));
    EXPECT_EQ (overlay.getPointer(), juce::Point<float> (28.0f, 21.0f));
    mouse.up();
    EXPECT_FALSE (overlay.isDragging());
}

TEST_F (ModDragHost, AClickWithoutFourPixelsWritesNothingAndLeavesTheOverlayAlone)
{
    auto& repaints = uitest::RepaintCounter::attachTo (overlay);
    repaints.reset();
    const auto before = allSlots();
    uitest::MouseSequence mouse (lfo1);
    mouse.down (chipCentre());
    mouse.dragTo (chipCentre() + juce::Point<float> (0.0f, 3.0f));
    mouse.up();
    EXPECT_EQ (allSlots(), before);
    EXPECT_EQ (repaints.count, 0);
    uitest::RepaintCounter::detach (overlay);
}

TEST_F (ModDragHost, OnlyTheUnionOfTheOldAndNewCableBoxesRepaints)
{
    uitest::MouseSequence mouse (lfo1);
    mouse.down (chipCentre());
    mouse.dragTo (chipCentre() + juce::Point<float> (10.0f, 10.0f));
    const auto first = overlay.getCableBox();
    // Around the start (27, 21) and the pointer (37, 31): the tag above the pointer, the dots.
    EXPECT_TRUE (first.contains (juce::Rectangle<float> (3.0f, -4.0f, 68.0f, 22.0f))) << first.toString();
    EXPECT_LT (first.getWidth(), 100.0f);

    auto& repaints = uitest::RepaintCounter::attachTo (overlay);
    repaints.reset();
    mouse.dragTo (chipCentre() + juce::Point<float> (60.5f, 30.0f));
    const auto second = overlay.getCableBox();
    EXPECT_EQ (repaints.wholeCount, 0);
    // Clipped to the overlay by the framework.
    EXPECT_EQ (repaints.partialArea, first.getUnion (second).getSmallestIntegerContainer().getIntersection (overlay.getLocalBounds()));
    EXPECT_LT (repaints.partialArea.getWidth(), overlay.getWidth());

    // The drop repaints the last box only.
    repaints.reset();
    mouse.up();
    EXPECT_EQ (repaints.partialArea, second.getSmallestIntegerContainer().getIntersection (overlay.getLocalBounds()));
    EXPECT_EQ (repaints.wholeCount, 0);
    uitest::RepaintCounter::detach (overlay);
}

// A cable across the whole editor hangs lower than the margin around its ends: the box it repaints
// must reach its lowest drawn pixel, or that part is never drawn and stays stale after the drop.
TEST_F (ModDragHost, ALongCableHangsInsideTheBoxItRepaints)
{
    host.setSize (1200, 840);
    overlay.setBounds (host.getLocalBounds());
    struct Case
    {
        juce::Point<float> to;   // host coordinates
        const char* name;
    };
    const Case cases[] = {
        { { 1150.0f, 60.0f }, "across the top, level with the chip" },
        { { 1150.0f, 100.0f }, "across and a little down" },
    };
    for (const auto& c : cases)
    {
        uitest::MouseSequence mouse (lfo1);
        mouse.down (chipCentre());
        mouse.dragTo (lfo1.getLocalPoint (&host, c.to));
        const auto box = overlay.getCableBox().getSmallestIntegerContainer();
        const auto image = uitest::paintComponent (overlay, 1.0f, false);
        int lowest = -1;
        for (int y = image.getHeight() - 1; y >= 0 && lowest < 0; --y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > 0)
                {
                    lowest = y;
                    break;
                }
        EXPECT_GT (lowest, (int) c.to.y + 120) << c.name;   // the cable does hang far below its ends
        EXPECT_LT (lowest, box.getBottom()) << c.name;
        EXPECT_LT (box.getBottom(), lowest + 12) << c.name;   // and the box stays close around it
        mouse.up();
    }
}

// Every pixel a cable draws lies in the box its moves repaint, and the box stays close around
// them on every side: a cable move repaints little more than the cable, its dots and its tag.
TEST_F (ModDragHost, TheCableBoxHoldsEveryDrawnPixelAndLittleElse)
{
    host.setSize (1200, 840);
    overlay.setBounds (host.getLocalBounds());
    const juce::Point<float> targets[] = { { 400.0f, 300.0f }, { 60.0f, 40.0f }, { 30.0f, 500.0f },
                                           { 900.0f, 30.0f }, { 700.0f, 800.0f } };
    for (const float scale : { 1.0f, 2.0f })
        for (const auto to : targets)
        {
            uitest::MouseSequence mouse (lfo1);
            mouse.down (chipCentre());
            mouse.dragTo (lfo1.getLocalPoint (&host, to));
            const auto box = overlay.getCableBox();
            const auto shownBox = box.getIntersection (overlay.getLocalBounds().toFloat());
            const auto image = uitest::paintComponent (overlay, scale, false);
            juce::Rectangle<int> drawn;
            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                    if (image.getPixelAt (x, y).getAlpha() > 0)
                        drawn = drawn.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : drawn.getUnion ({ x, y, 1, 1 });
            const auto drawnInView = drawn.toFloat() / scale;
            const auto where = to.toString() + " at " + juce::String (scale);
            EXPECT_TRUE (box.contains (drawnInView)) << where << ": box " << box.toString() << ", drawn " << drawnInView.toString();
            // Close around the drawing where it is not cut by the overlay's edge.
            EXPECT_LT (drawnInView.getX() - shownBox.getX(), 6.0f) << where;
            EXPECT_LT (shownBox.getRight() - drawnInView.getRight(), 6.0f) << where;
            EXPECT_LT (drawnInView.getY() - shownBox.getY(), 6.0f) << where;
            EXPECT_LT (shownBox.getBottom() - drawnInView.getBottom(), 12.0f) << where;
            mouse.up();
        }
}

TEST_F (ModDragHost, KnobsThatAcceptTheSourceLightUpAndTakeTheDrop)
{
    struct Case
    {
        ui::SourceChip* chip;
        ui::Knob* knob;
        bool accepted;
        const char* name;
    };
    const Case cases[] = {
        { &env1, delayMix.get(), false, "envelope on an effect" },
        { &env1, gate.get(), false, "envelope on the arp gate" },
        { &lfo1, delayMix.get(), true, "LFO on an effect" },
        { &lfo1, gate.get(), true, "LFO on the arp gate" },
        { &env1, position.get(), true, "envelope on a voice knob" },
        { &lfo1, position.get(), true, "LFO on a voice knob" },
    };
    int written = 0;
    for (const auto& c : cases)
    {
        const auto before = allSlots();
        uitest::MouseSequence mouse (*c.chip);
        mouse.down (chipCentre());
        mouse.dragTo (chipCentre() + juce::Point<float> (20.0f, 20.0f));
        EXPECT_EQ (overlay.getHoveredKnob(), nullptr) << c.name;
        mouse.dragTo (centreOf (*c.knob, *c.chip));
        EXPECT_EQ (overlay.getHoveredKnob(), c.accepted ? c.knob : nullptr) << c.name;
        EXPECT_EQ (c.knob->dragHover, c.accepted) << c.name;
        mouse.up();
        EXPECT_FALSE (c.knob->dragHover) << c.name;

        if (! c.accepted)
        {
            EXPECT_EQ (allSlots(), before) << c.name;
            continue;
        }
        const int slot = written++;
        EXPECT_EQ (slotValue (slot, ParamIndex::modSrc), (float) c.chip->getSourceId()) << c.name;
        EXPECT_EQ (slotValue (slot, ParamIndex::modDst), (float) c.knob->getDestinationEntry()) << c.name;
        EXPECT_NEAR (slotValue (slot, ParamIndex::modAmt), 0.35f, 1e-6f) << c.name;
        // The knob shows its new route at once.
        ASSERT_FALSE (c.knob->getModulations().empty()) << c.name;
        EXPECT_EQ (c.knob->getModulations().back().source, c.chip->getSourceId()) << c.name;
    }
    EXPECT_EQ (written, 4);
}

TEST_F (ModDragHost, TheHoverRingMovesWithThePointer)
{
    uitest::MouseSequence mouse (lfo1);
    mouse.down (chipCentre());
    mouse.dragTo (centreOf (*position, lfo1));
    EXPECT_TRUE (position->dragHover);
    mouse.dragTo (centreOf (*delayMix, lfo1));
    EXPECT_FALSE (position->dragHover);
    EXPECT_TRUE (delayMix->dragHover);
    mouse.dragTo (centreOf (panel, lfo1) + juce::Point<float> (0.0f, 90.0f));   // the panel, no knob
    EXPECT_FALSE (delayMix->dragHover);
    EXPECT_EQ (overlay.getHoveredKnob(), nullptr);

    const auto before = allSlots();
    mouse.up();   // dropped on empty space
    EXPECT_EQ (allSlots(), before);
}

TEST_F (ModDragHost, KnobAtAsksOnlyTheInnermostKnob)
{
    overlay.dragSource = modLfo1;
    const auto inHost = [this] (ui::Knob& k, juce::Point<float> p) { return overlay.getLocalPoint (&k, p); };
    EXPECT_EQ (overlay.knobAt (inHost (*position, { 26.0f, 26.0f })), position.get());
    EXPECT_EQ (overlay.knobAt (inHost (*position, { 26.0f, 60.0f })), position.get());   // its label strip
    EXPECT_EQ (overlay.knobAt ({ 5.0f, 390.0f }), nullptr);
    EXPECT_EQ (overlay.knobAt (overlay.getLocalPoint (&lfo1, chipCentre())), nullptr);
    overlay.dragSource = modVelocity;
    EXPECT_EQ (overlay.knobAt (inHost (*delayMix, { 26.0f, 26.0f })), nullptr);
    overlay.dragSource = 0;
}

TEST_F (ModDragHost, ATabUnderThePointerOpensAfterTheSpringDelayOnly)
{
    uitest::MouseSequence mouse (lfo1);
    mouse.down (chipCentre());
    mouse.dragTo (centreOf (tab, lfo1));
    EXPECT_EQ (overlay.getHoveredTab(), &tab);
    EXPECT_TRUE (overlay.isSpringTimerRunning());
    passTime (ui::ModDragOverlay::springDelayMs - 10);
    mouse.dragTo (centreOf (*position, lfo1));   // left 10 ms before the delay was up
    EXPECT_FALSE (overlay.isSpringTimerRunning());
    passTime (400);
    deliverClicks();
    EXPECT_FALSE (tab.getToggleState());

    mouse.dragTo (centreOf (tab, lfo1));
    passTime (ui::ModDragOverlay::springDelayMs - 10);
    mouse.dragTo (centreOf (tab, lfo1) + juce::Point<float> (5.0f, 2.0f));   // moving on the same tab keeps the timer going
    deliverClicks();
    EXPECT_FALSE (tab.getToggleState());
    passTime (10);
    // The tab's click comes as a message: the loop runs until it arrives.
    for (int i = 0; i < 500 && ! tab.getToggleState(); ++i)
        deliverClicks();
    EXPECT_TRUE (tab.getToggleState());
    mouse.up();
    EXPECT_FALSE (overlay.isSpringTimerRunning());
}

TEST_F (ModDragHost, ChipsSetAndClearTheHighlightAndFindTheOverlayFromDeepInside)
{
    lfo1.mouseEnter (uitest::mouseEvent (lfo1, chipCentre(), {}, chipCentre()));
    EXPECT_EQ (overlay.highlightSource, modLfo1);
    EXPECT_TRUE (lfo1.isHovered());
    lfo1.mouseExit (uitest::mouseEvent (lfo1, chipCentre(), {}, chipCentre()));
    EXPECT_EQ (overlay.highlightSource, 0);

    // A source inside a panel inside the host still reaches the overlay among the host's children.
    ui::SourceChip nested { modMacro3, "M3" };
    panel.addAndMakeVisible (nested);
    EXPECT_EQ (ui::findModDragOverlay (nested), &overlay);
    ui::setModHighlight (nested, modMacro3);
    EXPECT_EQ (overlay.highlightSource, modMacro3);

    // Without an overlay every call does nothing.
    juce::Component alone;
    ui::SourceChip orphan { modLfo2, "L2" };
    alone.addAndMakeVisible (orphan);
    EXPECT_EQ (ui::findModDragOverlay (orphan), nullptr);
    const auto e = uitest::mouseEvent (orphan, { 30.0f, 30.0f }, uitest::buttons::left, { 0.0f, 0.0f }, 1, true);
    ui::updateModDrag (orphan, modLfo2, e);
    ui::finishModDrag (orphan, e);
    ui::setModHighlight (orphan, modLfo2);
    EXPECT_EQ (overlay.highlightSource, modMacro3);
}

TEST_F (ModDragHost, AnyComponentCanBeASourceThroughTheDragCalls)
{
    // What an LFO tab or an envelope display does from its own mouse handlers.
    juce::Component display;
    display.setBounds (10, 300, 80, 60);
    host.addAndMakeVisible (display);
    overlay.toFront (false);
    const juce::Point<float> press (40.0f, 30.0f);
    const auto at = display.getLocalPoint (position.get(), juce::Point<float> (26.0f, 26.0f));
    ui::updateModDrag (display, modEnv3, uitest::mouseEvent (display, at, uitest::buttons::left, press, 1, true));
    EXPECT_EQ (overlay.getCableStart(), juce::Point<float> (50.0f, 330.0f));
    ui::finishModDrag (display, uitest::mouseEvent (display, at, uitest::buttons::left, press, 1, true));
    EXPECT_EQ (slotValue (0, ParamIndex::modSrc), (float) modEnv3);
    EXPECT_EQ (slotValue (0, ParamIndex::modDst), (float) position->getDestinationEntry());
}

TEST_F (ModDragHost, TheCableAndTagDrawOnlyDuringADrag)
{
    const auto idle = uitest::paintComponent (overlay, 1.0f, false);
    EXPECT_EQ (uitest::brightestIn (idle, idle.getBounds()).getAlpha(), 0);

    uitest::MouseSequence mouse (lfo1);
    mouse.down (chipCentre());
    mouse.dragTo (centreOf (*position, lfo1));
    const auto image = uitest::paintComponent (overlay, 1.0f, false);
    const auto pointer = overlay.getPointer().roundToInt();
    // The pointer's dot in the source's colour, the tag above it, the start dot at the chip.
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, juce::Rectangle<int> (9, 9).withCentre (pointer), ui::Palette::magenta),
                                     ui::Palette::magenta, 40));
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, { pointer.x - 34, pointer.y - 35, 68, 22 }, juce::Colours::white),
                                     juce::Colours::white, 40));
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, { 22, 16, 11, 11 }, ui::Palette::magenta), ui::Palette::magenta, 40));
    mouse.up();
}
} // namespace
