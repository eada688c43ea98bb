/*
 * Tests for ui::Knob, each built by the fixture's makeKnob from a parameter id with an optional
 * size and label. route writes one modulation slot (slot index, source, destination id, amount).
 * refreshModulation (live offset, highlighted source) reads every slot into the knob's modulation
 * list, badge, tooltip, live offset and highlight state. Slot changes reach the knob only through
 * that refresh, so each test routes first and refreshes before it reads anything. The checks cover
 * the slider's setup, the layout, the badge and tooltip text, repaints and allocations, and
 * painted pixels.
 */
#include "core/ModSource.h"
#include "ui/look/Palette.h"
#include "ui/look/SourceStyle.h"
#include "tests/support/AllocationCounter.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/RepaintCounter.h"
#include "tests/ui/controls/KnobFixture.h"

namespace
{
using KnobTest = uitest::KnobFixture;

TEST_F (KnobTest, SliderSetUpFromTheParameter)
{
    const auto cutoff = makeKnob ("flt_cutoff");
    auto& slider = cutoff->getSlider();
    EXPECT_EQ (slider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (slider.getTextBoxPosition(), juce::Slider::NoTextBox);
    // The rotary travel runs from 1.22π to 2.78π, a span of 1.56π radians, and stopAtEnd keeps a
    // drag from wrapping past either end.
    EXPECT_FLOAT_EQ (slider.getRotaryParameters().startAngleRadians, 1.22f * juce::MathConstants<float>::pi);
    EXPECT_FLOAT_EQ (slider.getRotaryParameters().endAngleRadians, 2.78f * juce::MathConstants<float>::pi);
    EXPECT_TRUE (slider.getRotaryParameters().stopAtEnd);
    EXPECT_EQ (slider.getMouseDragSensitivity(), 220);
    EXPECT_FALSE ((bool) slider.getProperties()["bipolar"]);
    // The double-click value and the starting value are both 20000, so a double-click puts the
    // cutoff back where the knob started.
    EXPECT_DOUBLE_EQ (slider.getDoubleClickReturnValue(), 20000.0);
    EXPECT_NEAR (slider.getValue(), 20000.0, 1e-3);
    EXPECT_EQ (cutoff->getLabel(), "Cutoff");

    const auto pan = makeKnob ("osc_a_pan", 52, 68, "Pan");
    EXPECT_TRUE ((bool) pan->getSlider().getProperties()["bipolar"]);
    EXPECT_EQ (pan->getLabel(), "Pan");
    EXPECT_TRUE ((bool) makeKnob ("master")->getSlider().getProperties()["bipolar"]);    // -48..+6 dB crosses zero
}

TEST_F (KnobTest, LayoutPutsTheLargestSquareAboveTheLabelStrip)
{
    struct Case
    {
        int w, h;
        juce::Rectangle<int> slider;
    };
    // The label strip is 16 px tall, and the rotary is the largest square left above it, centred.
    // For 80x68 the square is 52 wide, so x = (80 - 52) / 2 = 14. For 40x80 the width limits it to
    // 40, centred in the 64 px above the strip, so y = (64 - 40) / 2 = 12.
    const Case cases[] = {
        { 52, 68, { 0, 0, 52, 52 } },
        { 80, 68, { 14, 0, 52, 52 } },
        { 40, 80, { 0, 12, 40, 40 } },
        { 30, 10, { 15, 0, 0, 0 } },        // shorter than the strip: nothing left for the rotary
    };
    for (const auto& c : cases)
    {
        const auto knob = makeKnob ("flt_cutoff", c.w, c.h);
        EXPECT_EQ (knob->getSlider().getBounds(), c.slider) << c.w << "x" << c.h;
    }
}

TEST_F (KnobTest, BadgeShownAndSizedByTheModulationCount)
{
    struct Case
    {
        int w, h, slots;
        juce::Rectangle<int> badge;
    };
    // One source gives a 22 px badge and two or more a 32 px one, centred on the square: (52 - 22)
    // / 2 = 15, and in an 80 wide knob 14 + (52 - 22) / 2 = 29.
    const Case cases[] = {
        { 52, 68, 1, { 15, 41, 22, 12 } },       // R 20: top at 26 + 18 - 3
        { 52, 68, 2, { 10, 41, 32, 12 } },
        { 52, 68, 3, { 10, 41, 32, 12 } },
        { 80, 68, 1, { 29, 41, 22, 12 } },       // centred over the square
        { 60, 76, 1, { 19, 48, 22, 13 } },       // R 24: top at 48.6, enclosed in whole pixels
    };
    const int sources[] = { modLfo1, modEnv2, modMacro3 };
    for (const auto& c : cases)
    {
        const auto knob = makeKnob ("flt_cutoff", c.w, c.h);
        EXPECT_FALSE (knob->getBadge().isVisible());
        // Sources go into slots 0, 4 and 8. Each case then clears those slots with modNone, so the
        // next case starts with nothing routed.
        for (int s = 0; s < c.slots; ++s)
            route (s * 4, sources[s], "flt_cutoff", 0.2f);
        // Routing alone does not show the badge; it appears only once this refresh has read the
        // slots.
        knob->refreshModulation (0.0f, 0);
        EXPECT_TRUE (knob->getBadge().isVisible());
        EXPECT_EQ (knob->getBadge().getBounds(), c.badge) << c.w << "x" << c.h << " with " << c.slots;
        EXPECT_EQ (knob->getModulations().size(), (size_t) c.slots);
        for (int s = 0; s < c.slots; ++s)
            route (s * 4, modNone, "flt_cutoff", 0.0f);
        knob->refreshModulation (0.0f, 0);
        EXPECT_FALSE (knob->getBadge().isVisible());
    }
}

TEST_F (KnobTest, ModulationListInSlotOrderFromSlotsWithASource)
{
    const auto knob = makeKnob ("flt_cutoff");
    // Slots are routed out of order to show that the list follows slot index, not the order of
    // writing. Slot 4 has no source and slot 5 has another destination, so neither is listed.
    route (9, modEnv2, "flt_cutoff", -0.5f);
    route (2, modLfo1, "flt_cutoff", 0.35f);
    route (4, modNone, "flt_cutoff", 0.9f);        // leftover destination, no source
    route (5, modLfo3, "flt_reso", 0.4f);          // another knob's
    knob->refreshModulation (0.0f, 0);

    const std::vector<ui::Knob::Modulation> expected { { 2, modLfo1, 0.35f }, { 9, modEnv2, -0.5f } };
    ASSERT_EQ (knob->getModulations().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (knob->getModulations()[i].slot, expected[i].slot);
        EXPECT_EQ (knob->getModulations()[i].source, expected[i].source);
        EXPECT_NEAR (knob->getModulations()[i].amount, expected[i].amount, 1e-6f);
    }

    // A parameter that is no modulation destination never has a list, whatever the slots hold.
    const auto master = makeKnob ("master");
    // A non-zero offset with a routed source still leaves master with a zero live offset, because
    // it has no list at all.
    master->refreshModulation (0.3f, modLfo1);
    EXPECT_TRUE (master->getModulations().empty());
    EXPECT_FALSE (master->getBadge().isVisible());
    EXPECT_EQ (master->getLiveOffset(), 0.0f);
}

TEST_F (KnobTest, BadgeTextNamesTheSources)
{
    using M = ui::Knob::Modulation;
    // With one or two sources each tag is named. With three or more, one tag is followed by a
    // count of the rest. "L1+2" names LFO 1 though it sits in the last slot, so the tag shown is
    // not picked by slot order.
    const std::pair<std::vector<M>, const char*> cases[] = {
        { {}, "" },
        { { { 0, modLfo1, 0.1f } }, "L1" },
        { { { 0, modLfo1, 0.1f }, { 3, modEnv2, 0.1f } }, "L1 E2" },
        { { { 0, modEnv2, 0.1f }, { 3, modMacro1, 0.1f }, { 7, modLfo1, 0.1f } }, "L1+2" },
        { { { 0, modModWheel, 0.1f }, { 1, modVelocity, 0.1f }, { 2, modNote, 0.1f }, { 3, modNoteRandom, 0.1f } }, "RND+3" },
    };
    for (const auto& [modulations, text] : cases)
        EXPECT_EQ (ui::Knob::Badge::textFor (modulations), juce::String (text));
}

TEST_F (KnobTest, TooltipsOnTheKnobAndItsBadge)
{
    const auto master = makeKnob ("master");
    EXPECT_EQ (master->getTooltip(), "");

    const auto knob = makeKnob ("flt_cutoff");
    // An unmodulated destination gets this fixed hint, while master, which is no destination, gets
    // an empty tip.
    const juce::String unmodulated = "Drag an LFO, envelope or macro here to modulate. Right-click for options.";
    EXPECT_EQ (knob->getTooltip(), unmodulated);

    routeAndRefresh (*knob, 0, modLfo1, "flt_cutoff", 0.35f);
    EXPECT_EQ (knob->getTooltip(), "Modulated by: LFO 1 (+35%). Drag the tag to change the amount, right-click for more.");

    // The amount is shown as a rounded percentage: -0.504 shows as -50%, and 0.35 as +35%.
    routeAndRefresh (*knob, 6, modModWheel, "flt_cutoff", -0.504f);
    const juce::String two = "Modulated by: LFO 1 (+35%), Mod Wheel (-50%). Drag the tag to change the amount, right-click for more.";
    EXPECT_EQ (knob->getTooltip(), two);
    EXPECT_EQ (knob->getBadge().getTooltip(), two);
    EXPECT_EQ (knob->getSlider().getTooltip(), two);

    // An amount changed elsewhere reaches the tooltip on the next refresh.
    routeAndRefresh (*knob, 0, modLfo1, "flt_cutoff", 0.0f);
    // A zero amount reads 0% with no sign, and the route stays listed because its slot still has a
    // source.
    EXPECT_EQ (knob->getTooltip(), "Modulated by: LFO 1 (0%), Mod Wheel (-50%). Drag the tag to change the amount, right-click for more.");

    routeAndRefresh (*knob, 0, modNone, "flt_cutoff", 0.0f);
    routeAndRefresh (*knob, 6, modNone, "flt_cutoff", 0.0f);
    EXPECT_EQ (knob->getTooltip(), unmodulated);
}

// The dial is most of a knob: its tip shows there too, not only over the label strip and tag.
TEST_F (KnobTest, TheTipShowsOverTheDial)
{
    // In a 68x84 knob the square is 68 tall, so the label strip spans y 68 to 84 and the point
    // (34, 78) falls inside it.
    const auto knob = makeKnob ("flt_cutoff", 68, 84);
    // The tooltip window shows the tip of the component under the mouse itself, not its parent's.
    const auto tipAt = [&] (juce::Point<int> p) -> juce::String
    {
        // getComponentAt returns the deepest child under the point, so this reads the slider's or
        // badge's own tip, as the tooltip window would.
        auto* client = dynamic_cast<juce::TooltipClient*> (knob->getComponentAt (p));
        return client != nullptr ? client->getTooltip() : juce::String();
    };
    const auto centre = knob->getSlider().getBounds().getCentre();
    EXPECT_EQ (tipAt (centre), knob->getTooltip());
    routeAndRefresh (*knob, 0, modLfo1, "flt_cutoff", 0.35f);
    EXPECT_TRUE (tipAt (centre).startsWith ("Modulated by: LFO 1 (+35%)"));
    EXPECT_EQ (tipAt ({ 34, 78 }), knob->getTooltip());   // the label strip
    EXPECT_EQ (tipAt (knob->getBadge().getBounds().getCentre()), knob->getTooltip());
    EXPECT_EQ (makeKnob ("master")->getSlider().getTooltip(), "");
}

// Effects and the arpeggiator's gate and swing act once for all voices: their tips name the
// sources they take, with modulation or without, and so does the menu's hint.
TEST_F (KnobTest, KnobsThatTakeOnlyGlobalSourcesSaySo)
{
    const auto& note = ui::Knob::globalOnlySourcesNote();
    EXPECT_TRUE (note.contains ("LFOs") && note.contains ("macros") && note.contains ("mod wheel") && note.contains ("aftertouch"));
    EXPECT_TRUE (note.contains ("only") && note.contains ("all voices"));
    for (const char* id : { "arp_gate", "arp_swing", "dly_mix", "dist_drive" })
    {
        const auto knob = makeKnob (id);
        // These effect and arp knobs take the hint without envelopes, with the shared note between
        // its two sentences.
        EXPECT_EQ (knob->getTooltip(), "Drag an LFO or macro here to modulate. " + note + " Right-click for options.") << id;
        EXPECT_EQ (knob->getSlider().getTooltip(), knob->getTooltip()) << id;
        const auto menu = knob->buildContextMenu();
        // The iterator walks only the menu's top-level items, so the hint must be one of them.
        juce::PopupMenu::MenuItemIterator items (menu);
        juce::StringArray texts;
        while (items.next())
            texts.add (items.getItem().text);
        EXPECT_TRUE (texts.contains ("Drag an LFO or macro onto this knob to modulate it")) << id;
    }
    const auto gate = makeKnob ("arp_gate");
    routeAndRefresh (*gate, 2, modMacro1, "arp_gate", 0.25f);
    EXPECT_EQ (gate->getTooltip(),
               "Modulated by: Macro 1 (+25%). Drag the tag to change the amount, right-click for more. " + note);
    // A voice parameter keeps the plain tip.
    EXPECT_FALSE (makeKnob ("flt_cutoff")->getTooltip().contains (note));
}

// The badge's readout while its amount is dragged: whole in the knob's width, shortening the
// source's name to its tag before it would be cut.
TEST (KnobBadgeReadout, FitsTheKnobsWidth)
{
    const auto font = ui::Knob::readoutFont();
    const auto width = [&] (const char* text) { return font.getStringWidthFloat (text); };
    struct Case
    {
        int source;
        float amount;
        float knobWidth;
        const char* text;
    };
    // The full name is kept only while its width fits. Half a pixel less switches to the tag form,
    // and a 20 px knob keeps just the percentage.
    const Case cases[] = {
        { modAftertouch, -1.0f, width ("Aftertouch -100%"), "Aftertouch -100%" },
        { modAftertouch, -1.0f, width ("Aftertouch -100%") - 0.5f, "AT -100%" },
        { modAftertouch, -1.0f, 62.0f, "AT -100%" },
        { modLfo1, 0.35f, 62.0f, "LFO 1 +35%" },
        { modMacro3, -0.5f, 52.0f, "M3 -50%" },
        { modModWheel, 0.0f, 20.0f, "0%" },
    };
    for (const auto& c : cases)
    {
        const auto text = ui::Knob::Badge::readoutText (c.source, c.amount, c.knobWidth);
        EXPECT_EQ (text, juce::String (c.text)) << c.source << " " << c.knobWidth;
        // A text may be wider than the knob only when the knob is narrower than "0%", the shortest
        // readout.
        EXPECT_LE (font.getStringWidthFloat (text), std::max (c.knobWidth, font.getStringWidthFloat ("0%")));
    }
}

// Every step of the change rule: what repaints and what does not.
TEST_F (KnobTest, RefreshRepaintsOnlyWhatChanged)
{
    const auto knob = makeKnob ("flt_cutoff");
    auto& repaints = uitest::RepaintCounter::attachTo (*knob);

    struct Step
    {
        const char* what;
        std::function<void()> action;
        bool repaint;
    };
    // Steps share one knob and run in order, so each step's expected repaint depends on the state
    // the earlier steps left. Changes smaller than 0.0001 in the offset, a highlight source that
    // modulates nothing, and slots routed to other knobs do not repaint.
    const Step steps[] = {
        { "nothing routed", [&] { knob->refreshModulation (0.0f, 0); }, false },
        { "offset without modulation", [&] { knob->refreshModulation (0.4f, modLfo1); }, false },
        { "slot appears", [&] { route (1, modLfo1, "flt_cutoff", 0.35f); knob->refreshModulation (0.0f, 0); }, true },
        { "same again", [&] { knob->refreshModulation (0.0f, 0); }, false },
        { "offset within 0.0001", [&] { knob->refreshModulation (0.00009f, 0); }, false },
        { "offset beyond", [&] { knob->refreshModulation (0.2f, 0); }, true },
        { "highlight by its source", [&] { knob->refreshModulation (0.2f, modLfo1); }, true },
        { "highlight held", [&] { knob->refreshModulation (0.2f, modLfo1); }, false },
        { "highlight by another source", [&] { knob->refreshModulation (0.2f, modEnv1); }, true },
        { "another unrelated source", [&] { knob->refreshModulation (0.2f, modMacro1); }, false },
        { "amount changed elsewhere", [&] { set (ParamIndex::modSlot1 + 3 + ParamIndex::modAmt, 0.5f); knob->refreshModulation (0.2f, 0); }, true },
        { "unrelated slot changed", [&] { route (8, modLfo2, "flt_reso", 0.5f); knob->refreshModulation (0.2f, 0); }, false },
        { "slot removed", [&] { route (1, modNone, "flt_cutoff", 0.5f); knob->refreshModulation (0.2f, 0); }, true },
        { "label unchanged", [&] { knob->setLabel ("Cutoff"); }, false },
        { "label changed", [&] { knob->setLabel ("Bright"); }, true },
    };
    for (const auto& step : steps)
    {
        // The count is reset before every step so that each step is judged on its own repaints.
        repaints.count = 0;
        step.action();
        EXPECT_EQ (repaints.count > 0, step.repaint) << step.what;
    }
    uitest::RepaintCounter::detach (*knob);
}

TEST_F (KnobTest, HighlightStateFollowsTheSourceOnlyWhenItModulatesTheKnob)
{
    const auto knob = makeKnob ("flt_cutoff");
    routeAndRefresh (*knob, 0, modEnv3, "flt_cutoff", 0.2f);
    // The highlight is taken only because Env 3 is routed here; the LFO 1 in the next refresh
    // modulates nothing, so the highlight clears.
    knob->refreshModulation (0.1f, modEnv3);
    EXPECT_TRUE (knob->isHighlighted());
    EXPECT_EQ (knob->getHighlightedSource(), modEnv3);
    EXPECT_FLOAT_EQ (knob->getLiveOffset(), 0.1f);
    knob->refreshModulation (0.1f, modLfo1);
    EXPECT_FALSE (knob->isHighlighted());
    // A NaN offset is stored as zero, not passed on into the live offset.
    knob->refreshModulation (std::numeric_limits<float>::quiet_NaN(), 0);
    EXPECT_EQ (knob->getLiveOffset(), 0.0f);
}

TEST_F (KnobTest, RefreshWithNothingChangedAllocatesNothing)
{
    const auto plain = makeKnob ("flt_reso");
    const auto modulated = makeKnob ("flt_cutoff");
    const auto master = makeKnob ("master");
    route (0, modLfo1, "flt_cutoff", 0.35f);
    route (1, modEnv2, "flt_cutoff", -0.2f);
    // This first refresh, outside the counted window, lets each knob build its list before
    // steady-state refreshes are measured.
    for (auto* knob : { plain.get(), modulated.get(), master.get() })
        knob->refreshModulation (0.1f, modLfo1);

    const auto before = allocationsOnThisThread();
    // Three knobs cover the cases of no route, two routes, and no modulation destination; 100
    // identical refreshes must leave the count unchanged.
    for (int tick = 0; tick < 100; ++tick)
        for (auto* knob : { plain.get(), modulated.get(), master.get() })
            knob->refreshModulation (0.1f, modLfo1);
    EXPECT_EQ (allocationsOnThisThread(), before);
}

TEST_F (KnobTest, LabelStripShowsReadoutElseHoverValueElseLabel)
{
    const auto knob = makeKnob ("flt_cutoff", 80, 68);
    // For an 80x68 knob the square is 52 tall, so the strip is the 16 rows below it.
    const juce::Rectangle<int> strip (0, 52, 80, 16);
    // The brightest pixel in the strip stands for the colour of its text, and colourNear allows a
    // difference of 40.
    const auto stripColour = [&] { return uitest::brightestIn (uitest::paintComponent (*knob), strip); };

    const auto labelColour = ui::Palette::textDim.brighter (0.25f);
    EXPECT_TRUE (uitest::colourNear (stripColour(), labelColour, 40));
    knob->setHot (true);
    EXPECT_TRUE (knob->isHot());
    EXPECT_TRUE (uitest::colourNear (stripColour(), ui::Palette::cyan, 40));

    routeAndRefresh (*knob, 0, modEnv1, "flt_cutoff", 0.5f);
    // A readout takes priority over the hot value even while the knob is hot, so the strip turns
    // lime.
    knob->setReadout ("Env 1 +50%");
    EXPECT_TRUE (uitest::colourNear (stripColour(), ui::Palette::lime, 40));
    knob->setReadout ({});
    knob->setHot (false);
    EXPECT_TRUE (uitest::colourNear (stripColour(), labelColour, 40));
    // This pins the exact dimmed label colour, so a palette change shows up here rather than only
    // as a tolerance failure.
    EXPECT_EQ (labelColour.getARGB(), 0xFF9A9FB5u);
}

// Three slots: the arc takes the first slot's colour, the badge the last slot's.
TEST_F (KnobTest, ArcInTheFirstSourceColourBadgeInTheLast)
{
    // The arc is sampled halfway between radius 0.68 R and R - 3. For R 46 that is (31.28 + 43) /
    // 2 = 37.14.
    const auto knob = makeKnob ("flt_reso", 104, 120);      // R 46, arc radius (0.68 R + R - 3) / 2
    set ("flt_reso", 0.0f);
    route (0, modEnv1, "flt_reso", 0.3f);
    route (1, modMacro1, "flt_reso", 0.3f);
    route (2, modLfo1, "flt_reso", 0.3f);
    knob->refreshModulation (0.0f, 0);
    const auto image = uitest::paintComponent (*knob);

    const auto [cx, cy, R] = knob->rotaryGeometry();
    const float ro = (0.68f * R + (R - 3.0f)) / 2.0f;
    const float angle = ui::Knob::angleOf (0.5f);
    // x uses sin and y minus cos, so angle 0 points straight up and angles grow clockwise on
    // screen.
    const int x = (int) (cx + ro * std::sin (angle)), y = (int) (cy - ro * std::cos (angle));
    // With the base at 0 and three amounts of 0.3, the arc covers 0 to 0.9. The point 0.5 lies
    // inside it, in the first slot's colour.
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, { x - 1, y - 1, 3, 3 }, ui::Palette::lime), ui::Palette::lime, 40));
    // Past the total (0 + 0.9) the arc stops.
    const float beyond = ui::Knob::angleOf (0.97f);
    const int bx = (int) (cx + ro * std::sin (beyond)), by = (int) (cy - ro * std::cos (beyond));
    EXPECT_LT (uitest::brightestIn (image, { bx - 1, by - 1, 3, 3 }).getGreen(), 100);

    const auto badge = knob->getBadge().getBounds();
    // Three sources give the 32 px badge, and its outline uses the last slot's colour.
    EXPECT_EQ (badge.getWidth(), 32);
    // The thin outline is anti-aliased: magenta's hue (red over blue, little green), not the
    // first slot's lime nor the second's violet.
    const auto outline = uitest::closestIn (image, { badge.getX(), badge.getCentreY() - 1, 2, 3 }, ui::Palette::magenta);
    EXPECT_GT (outline.getRed(), 100);
    EXPECT_GT (outline.getRed(), outline.getBlue());
    EXPECT_GT (outline.getRed(), 3 * outline.getGreen());
}

// A knob whose slots sum beyond the range draws the arc only to the end of the travel.
TEST_F (KnobTest, ArcStopsAtTheEndOfTheTravelAndTheDotFollowsTheLiveOffset)
{
    const auto knob = makeKnob ("flt_reso", 104, 120);
    set ("flt_reso", 0.5f);
    // Base 0.5 plus two amounts of 0.9 would reach 2.3, so the arc is cut at the end of the
    // travel, 1.0.
    route (0, modLfo1, "flt_reso", 0.9f);
    route (1, modLfo2, "flt_reso", 0.9f);
    // A live offset of -0.25 places the dot at 0.5 - 0.25 = 0.25, below the base, where no arc is
    // drawn.
    knob->refreshModulation (-0.25f, 0);
    const auto image = uitest::paintComponent (*knob);
    const auto [cx, cy, R] = knob->rotaryGeometry();
    const float ro = (0.68f * R + (R - 3.0f)) / 2.0f;
    const auto probe = [&] (float normalised)
    {
        const float a = ui::Knob::angleOf (normalised);
        const int x = (int) (cx + ro * std::sin (a)), y = (int) (cy - ro * std::cos (a));
        return uitest::brightestIn (image, { x - 1, y - 1, 3, 3 });
    };
    EXPECT_GT (probe (0.99f).getRed(), 200);        // magenta arc up to the end
    EXPECT_GT (probe (0.25f).getGreen(), 200);      // the white-cored live dot at 0.5 - 0.25
    EXPECT_LT (probe (0.1f).getRed(), 100);         // nothing below the base except the dot
}
} // namespace
