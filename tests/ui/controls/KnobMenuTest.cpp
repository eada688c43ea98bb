/*
 * Tests a knob's right-click menu: the entries built for knobs with no route, one route or
 * several, what each result id does to the parameter tree, and the inline amount slider rows.
 * describe flattens a PopupMenu into strings, so a whole menu compares as one vector. Routes come
 * from the KnobFixture helpers, and GestureCounter records which parameters got begin and end
 * gestures, and in what order.
 */
#include "core/ModSource.h"
#include "ui/controls/KnobAmountItem.h"
#include "tests/ui/controls/KnobFixture.h"
#include "tests/ui/support/GestureCounter.h"
#include "tests/ui/support/MessagePump.h"
#include "tests/ui/support/SyntheticMouse.h"

namespace
{
using KnobMenuTest = uitest::KnobFixture;

// One line per menu entry: "--" separators, "# text" headers, "id text" items (with "(off)"
// when disabled) and "amount slot/source" for the custom amount rows (result id -1).
std::vector<std::string> describe (const juce::PopupMenu& menu)
{
    std::vector<std::string> lines;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
            lines.push_back ("--");
        else if (item.isSectionHeader)
            lines.push_back ("# " + item.text.toStdString());
        else if (auto* amount = dynamic_cast<ui::Knob::AmountItem*> (item.customComponent.get()))
            lines.push_back ("amount " + std::to_string (amount->getSlot()) + "/" + std::to_string (amount->getSource())
                             + " id " + std::to_string (item.itemID));
        else
            lines.push_back (std::to_string (item.itemID) + " " + item.text.toStdString() + (item.isEnabled ? "" : " (off)"));
    }
    return lines;
}

TEST_F (KnobMenuTest, MenusForUnmodulatableUnmodulatedAndModulatedKnobs)
{
    const auto master = makeKnob ("master");
    // "master" cannot be modulated, so its menu has only the header and the reset.
    EXPECT_EQ (describe (master->buildContextMenu()), (std::vector<std::string> { "# Master", "1 Reset to default" }));

    // An unmodulated cutoff adds the disabled hint with id 3.
    const auto cutoff = makeKnob ("flt_cutoff");
    EXPECT_EQ (describe (cutoff->buildContextMenu()),
               (std::vector<std::string> { "# Cutoff", "1 Reset to default",
                                           "3 Drag an LFO, envelope or macro onto this knob to modulate it (off)" }));

    // Remove items use id 100 plus the slot, so slot 5 gives 105 and slot 2 gives 102. An amount
    // row shows its slot, then its source id.
    routeAndRefresh (*cutoff, 5, modLfo1, "flt_cutoff", 0.35f);
    EXPECT_EQ (describe (cutoff->buildContextMenu()),
               (std::vector<std::string> { "# Cutoff", "1 Reset to default", "--", "# Modulation (drag the sliders)",
                                           "amount 5/5 id -1", "--", "105 Remove LFO 1" }));

    // With two routes, the amount rows and remove items are ordered by slot, and "Remove all
    // modulation" (id 2) appears. It is absent with one route.
    routeAndRefresh (*cutoff, 2, modModWheel, "flt_cutoff", -0.2f);
    EXPECT_EQ (describe (cutoff->buildContextMenu()),
               (std::vector<std::string> { "# Cutoff", "1 Reset to default", "--", "# Modulation (drag the sliders)",
                                           "amount 2/15 id -1", "amount 5/5 id -1", "--", "102 Remove Mod Wheel",
                                           "105 Remove LFO 1", "2 Remove all modulation" }));
}

TEST_F (KnobMenuTest, ResultsResetRemoveOneOrAllOrNothing)
{
    const auto slotFields = [] (int slot)
    {
        // A slot's fields start at modSlot1 plus stride times the slot. The source, destination
        // and amount offsets are added to that base.
        const int base = ParamIndex::modSlot1 + ParamIndex::modSlotStride * slot;
        return std::vector<int> { base + ParamIndex::modSrc, base + ParamIndex::modDst, base + ParamIndex::modAmt };
    };
    const auto concat = [] (std::vector<int> a, const std::vector<int>& b)
    {
        a.insert (a.end(), b.begin(), b.end());
        return a;
    };

    struct Case
    {
        int result;
        std::vector<int> cleared;        // slots left empty
        bool resetsValue;
        std::vector<int> writeOrder;
    };
    // Result 1 resets the cutoff to its default of 20000 and writes only that parameter. Result
    // 105 clears slot 5's source, destination and amount, in that order. Result 2 clears every
    // slot aimed at cutoff (2, 5 and 9) but not slot 11, which targets resonance. Results 0, 132
    // and 3 write nothing.
    const Case cases[] = {
        { 1, {}, true, { parameterIndexOf ("flt_cutoff") } },
        { 105, { 5 }, false, slotFields (5) },
        // Every slot aimed at the knob, even one whose source is gone; slot by slot, source first.
        { 2, { 2, 5, 9 }, false, concat (concat (slotFields (2), slotFields (5)), slotFields (9)) },
        { 0, {}, false, {} },
        { 132, {}, false, {} },          // past the last slot
        { 3, {}, false, {} },            // the hint item
    };
    for (const auto& c : cases)
    {
        const auto knob = makeKnob ("flt_cutoff");
        set ("flt_cutoff", 500.0f);
        routeAndRefresh (*knob, 2, modModWheel, "flt_cutoff", -0.2f);
        routeAndRefresh (*knob, 5, modLfo1, "flt_cutoff", 0.35f);
        // Slot 9 aims at cutoff with no source and the knob is not refreshed, so only result 2
        // should touch it.
        route (9, modNone, "flt_cutoff", 0.7f);
        route (11, modLfo2, "flt_reso", 0.4f);
        // A live offset and a highlighted source are set before the result, so the test can see
        // which survives.
        knob->refreshModulation (0.3f, modLfo1);

        uitest::GestureCounter gestures (processor);
        knob->handleMenuResult (c.result);

        EXPECT_EQ (gestures.changeOrder(), c.writeOrder) << c.result;
        EXPECT_EQ (gestures.total().begins, (int) c.writeOrder.size()) << c.result;
        EXPECT_EQ (gestures.total().ends, (int) c.writeOrder.size()) << c.result;
        EXPECT_NEAR (raw ("flt_cutoff"), c.resetsValue ? 20000.0f : 500.0f, 1e-2f) << c.result;
        for (const int slot : { 2, 5, 9 })
        {
            const bool cleared = std::find (c.cleared.begin(), c.cleared.end(), slot) != c.cleared.end();
            EXPECT_EQ (slotValue (slot, ParamIndex::modDst) == 0.0f, cleared) << c.result << " slot " << slot;
            if (cleared)
            {
                EXPECT_EQ (slotValue (slot, ParamIndex::modSrc), 0.0f);
                EXPECT_EQ (slotValue (slot, ParamIndex::modAmt), 0.0f);
            }
        }
        EXPECT_EQ (slotValue (11, ParamIndex::modSrc), (float) modLfo2) << c.result;

        // The knob refreshes itself at once, keeping the live offset and dropping the highlight.
        EXPECT_EQ (knob->getModulations().size(), (size_t) (c.result == 2 ? 0 : c.result == 105 ? 1 : 2)) << c.result;
        EXPECT_FALSE (knob->isHighlighted());
        // The live offset drops to 0 and the badge hides only when every route is gone.
        EXPECT_FLOAT_EQ (knob->getLiveOffset(), c.result == 2 ? 0.0f : 0.3f);
        EXPECT_EQ (knob->getBadge().isVisible(), c.result != 2);
    }
}

TEST_F (KnobMenuTest, CallbackOutlivingItsKnobDoesNothing)
{
    auto knob = makeKnob ("flt_cutoff");
    set ("flt_cutoff", 500.0f);
    // Both callbacks are made while the knob exists. The later one is called only after the knob
    // is destroyed, and neither reset (1) nor remove-all (2) may then touch a parameter.
    const auto liveCallback = knob->makeMenuCallback();
    const auto lateCallback = knob->makeMenuCallback();

    liveCallback (1);
    EXPECT_NEAR (raw ("flt_cutoff"), 20000.0f, 1e-2f);

    set ("flt_cutoff", 500.0f);
    knob.reset();
    uitest::GestureCounter gestures (processor);
    lateCallback (1);
    lateCallback (2);
    EXPECT_TRUE (gestures.touched().empty());
    EXPECT_NEAR (raw ("flt_cutoff"), 500.0f, 1e-2f);
}

TEST_F (KnobMenuTest, AmountItemIsABipolarSliderOnTheSlotsAmount)
{
    route (7, modMacro2, "flt_cutoff", 0.25f);
    ui::Knob::AmountItem item (tree, 7, modMacro2);
    int w = 0, h = 0;
    item.getIdealSize (w, h);
    EXPECT_EQ (w, 260);
    EXPECT_EQ (h, 28);
    // The item does not trigger automatically, so clicking its slider does not dismiss the menu.
    EXPECT_FALSE (item.isTriggeredAutomatically());

    item.setBounds (0, 0, 260, 28);
    auto& slider = item.getSlider();
    // At width 260 the slider starts at x 80 and is 136 wide, leaving 44 px on the right. Its
    // height is 28 minus 4 above and 4 below, which gives 20.
    EXPECT_EQ (slider.getBounds(), juce::Rectangle<int> (80, 4, 136, 20));
    EXPECT_EQ (slider.getSliderStyle(), juce::Slider::LinearHorizontal);
    EXPECT_TRUE ((bool) slider.getProperties()["bipolar"]);
    EXPECT_NEAR (slider.getValue(), 0.25, 1e-6);
    EXPECT_DOUBLE_EQ (slider.getDoubleClickReturnValue(), 0.0);

    // The slider writes the amount once its change is delivered; a double-click returns it to 0.
    uitest::GestureCounter gestures (processor);
    slider.setValue (-0.6);
    // The amount is written only once the slider's change message is delivered, so messages are
    // pumped before the check.
    uitest::pumpMessages (30);
    EXPECT_NEAR (slotValue (7, ParamIndex::modAmt), -0.6f, 1e-5f);
    uitest::MouseSequence (slider).doubleClick ({ 30.0f, 10.0f });
    EXPECT_NEAR (slotValue (7, ParamIndex::modAmt), 0.0f, 1e-6f);
    // The slider touches only the amount of slot 7. The stride appears here as 3.
    EXPECT_EQ (gestures.touched(), std::vector<int> { ParamIndex::modSlot1 + 7 * 3 + ParamIndex::modAmt });

    item.setBounds (0, 0, 60, 4);
    // When the item is too small, the slider keeps its origin and its size drops to zero rather
    // than going negative.
    EXPECT_EQ (slider.getBounds(), juce::Rectangle<int> (80, 4, 0, 0));
}
} // namespace
