/*
 * Checks the oscillator page that PageFixture builds at 1168 by 520. It checks that the seven
 * panels, knob rows, tooltips and displays are bound to the right parameters, and that each
 * oscillator, sub, noise and filter parameter and the filter routing has exactly one control.
 * Further tests compare components with fixed pixel bounds and drive the Edit buttons and display
 * double-clicks through onEditWavetable. Others probe painted pixels to see which oscillators and
 * filters show as on, and save screenshots after setting parameters and modulation routes. SetUp
 * stops every display timer once the base has built the page, so what gets painted comes only from
 * what each test sets.
 */
#include "core/Parameters.h"
#include "ui/controls/Knob.h"
#include "ui/look/NeonLookAndFeel.h"
#include "ui/look/Palette.h"
#include "ui/pages/OscPage.h"
#include "tests/ui/pages/PageFixture.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/GestureCounter.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/Screenshots.h"
#include "tests/ui/support/SyntheticMouse.h"

#include <memory>
#include <set>

namespace
{
// The oscillator page at the main view's page size, in the editor's look, its display timers
// stopped so that tests tick them by hand.
struct OscPageTest : uitest::PageFixture<ui::OscPage>
{
    void SetUp() override
    {
        // The base SetUp must run first because it creates the page; before it runs, page is empty
        // and the section loops below would dereference nothing.
        PageFixture::SetUp();
        for (auto& section : page->oscSections)
            section.display->stopTimer();
        for (auto& section : page->filterSections)
            section.display->stopTimer();
    }

    // Maps c's bounds from its parent's coordinates into page's coordinates, so a control nested
    // inside a sub-container can be compared with page-level areas.
    static juce::Rectangle<int> inPage (juce::Component& c, juce::Component& page)
    {
        return page.getLocalArea (c.getParentComponent(), c.getBounds());
    }

    // Sums the three channels of the brightest pixel in area, giving a value from 0 to 765 that
    // can be compared between displays.
    static int brightness (const juce::Image& image, juce::Rectangle<int> area)
    {
        const auto c = uitest::brightestIn (image, area);
        return c.getRed() + c.getGreen() + c.getBlue();
    }
};

TEST_F (OscPageTest, BuildsItsPanelsKnobsAndTooltips)
{
    const char* titles[] = { "Osc A", "Osc B", "Osc C", "Sub", "Noise", "Filter 1", "Filter 2" };
    // Seven panels: three oscillators, then Sub, Noise and two filters; only indices 0 to 2 take
    // the cyan accent.
    ASSERT_EQ (page->panels.size(), 7u);
    for (size_t i = 0; i < 7; ++i)
    {
        EXPECT_EQ (page->panels[i].title, titles[i]);
        EXPECT_EQ (page->panels[i].accent, i < 3 ? ui::Palette::cyan : ui::Palette::violet) << i;
        EXPECT_EQ (page->panels[i].titleIndent, 38.0f);
        EXPECT_TRUE (page->panels[i].badge.isEmpty());
    }

    // Knob labels and parameters, row by row.
    const auto expectRow = [] (const std::vector<ui::Knob*>& row, std::vector<std::pair<const char*, juce::String>> expected)
    {
        ASSERT_EQ (row.size(), expected.size());
        for (size_t i = 0; i < row.size(); ++i)
        {
            EXPECT_EQ (row[i]->getLabel(), expected[i].first);
            // The knob's index is compared with the index looked up from its id string, and the
            // streamed id names the knob when the check fails.
            EXPECT_EQ (row[i]->getParameterIndex(), parameterIndexOf (expected[i].second)) << expected[i].second;
        }
    };
    const char* letters[] = { "a", "b", "c" };
    for (int c = 0; c < 3; ++c)
    {
        const auto& section = page->oscSections[(size_t) c];
        // For c = 0 this gives "osc_a_", so the Position knob must be bound to "osc_a_pos".
        const juce::String id = juce::String ("osc_") + letters[c] + "_";
        expectRow (section.firstRow, { { "Position", id + "pos" }, { "Level", id + "level" }, { "Pan", id + "pan" },
                                       { "Octave", id + "oct" }, { "Semi", id + "semi" } });
        expectRow (section.secondRow, { { "Fine", id + "fine" }, { "Unison", id + "unison" }, { "Detune", id + "detune" },
                                        { "Width", id + "width" }, { "Phase", id + "rand_phase" } });
        expectRow ({ section.warp1Amount, section.warp2Amount }, { { "Warp 1", id + "warp1_amt" }, { "Warp 2", id + "warp2_amt" } });
        EXPECT_EQ (section.edit->getButtonText(), "Edit");
        // Edit must act as a momentary button; a toggle would keep a pressed state after each
        // click.
        EXPECT_FALSE (section.edit->getClickingTogglesState());
        EXPECT_EQ (section.edit->getTooltip(), "Open the wavetable editor (or drop a WAV on the display)");
        EXPECT_EQ (section.route->getTooltip(), "Where this oscillator goes: Filter 1, Filter 2, both, or straight out");
        for (auto* warp : { section.warp1, section.warp2 })
            EXPECT_EQ (warp->getTooltip(), "Warp: bend, sync or fold the wave, or modulate it from another oscillator (FM/AM/RM)");
        // Each display holds its oscillator's index 0 to 2; the edit test expects these indices to
        // reach onEditWavetable.
        EXPECT_EQ (section.display->oscillator, c);
        EXPECT_EQ (section.display->getParentComponent(), page.get());
        EXPECT_TRUE (section.display->isVisible());
    }
    expectRow (page->subKnobs, { { "Octave", "sub_oct" }, { "Level", "sub_level" }, { "Pan", "sub_pan" } });
    expectRow (page->noiseKnobs, { { "Level", "noise_level" }, { "Pan", "noise_pan" } });
    for (int k = 0; k < 2; ++k)
    {
        const auto& section = page->filterSections[(size_t) k];
        const juce::String id = k == 0 ? "flt_" : "flt2_";
        expectRow (section.firstRow, { { "Cutoff", id + "cutoff" }, { "Reso", id + "reso" }, { "Drive", id + "drive" } });
        expectRow (section.secondRow, { { "Key", id + "keytrack" }, { "Mix", id + "mix" } });
        EXPECT_EQ (section.display->filterIndex, k);
        EXPECT_EQ (section.display->getParentComponent(), page.get());
    }
    EXPECT_EQ (page->routingCombo->getTooltip(), "Serial: Filter 1 feeds Filter 2. Parallel: both filters side by side");

    // Every knob of the page is in the editor-wide list, once.
    EXPECT_EQ (allKnobs.size(), page->knobs.size());
    // 3 oscillators with 12 knobs each (5 + 5 + 2 warp amounts) give 36, plus 3 sub, 2 noise and 2
    // filters with 5 each: 51 knobs.
    EXPECT_EQ (allKnobs.size(), 3u * 12u + 3u + 2u + 2u * 5u);
    // Building a set drops duplicates, so a knob listed twice would make the set smaller than the
    // list.
    EXPECT_EQ (std::set<ui::Knob*> (allKnobs.begin(), allKnobs.end()).size(), allKnobs.size());
}

// Every oscillator, sub, noise and filter parameter and the filter routing has exactly one
// control on the page: the knobs by their index, the switches and boxes by what they change.
TEST_F (OscPageTest, EveryParameterOfThePageHasItsControl)
{
    // A multiset keeps duplicates, so a parameter bound to two controls appears twice and fails
    // the final equality.
    std::multiset<int> controlled;
    for (auto* knob : allKnobs)
        controlled.insert (knob->getParameterIndex());

    uitest::GestureCounter gestures (processor);
    // Runs one action and returns the single parameter index the GestureCounter saw touched. An
    // action that touches nothing returns -1, which cannot match the expected set. An action that
    // touches two parameters fails the size check, and only its first index is recorded.
    const auto changed = [&] (auto action)
    {
        gestures.reset();
        action();
        const auto touched = gestures.touched();
        EXPECT_EQ (touched.size(), 1u);
        return touched.empty() ? -1 : touched.front();
    };
    for (auto& toggle : page->toggles)
        controlled.insert (changed ([&] { toggle->setToggleState (! toggle->getToggleState(), juce::sendNotificationSync); }));
    for (auto& combo : page->combos)
        controlled.insert (changed ([&] { combo->setSelectedItemIndex (combo->getSelectedItemIndex() == 1 ? 0 : 1, juce::sendNotificationSync); }));

    std::multiset<int> expected { ParamIndex::filterRouting };
    // Expected holds every index from oscA up to but not including env1, with filterRouting added
    // on its own.
    for (int index = ParamIndex::oscA; index < ParamIndex::env1; ++index)
        expected.insert (index);
    EXPECT_EQ (controlled, expected);
}

TEST_F (OscPageTest, LaysOutByItsFormulasAtThePageSize)
{
    struct Case
    {
        juce::Component* component;
        juce::Rectangle<int> bounds;
        const char* name;
    };
    auto& a = page->oscSections[0];
    auto& f1 = page->filterSections[0];
    auto& f2 = page->filterSections[1];
    // Expected bounds at the fixture's page size. Oscillator panels start at x 0, 393 and 786, so
    // osc B's display sits at 10 + 393 = 403 and osc C's route at 297 + 786 = 1083.
    const Case cases[] = {
        { a.on, { 8, 7, 24, 24 }, "osc A switch" },
        { a.table, { 96, 8, 118, 22 }, "osc A table" },
        { a.edit, { 218, 8, 46, 22 }, "osc A edit" },
        { a.route, { 297, 8, 76, 22 }, "osc A route" },
        { a.display.get(), { 10, 36, 361, 92 }, "osc A display" },
        { a.firstRow[0], { 6, 130, 73, 60 }, "osc A position" },
        { a.firstRow[4], { 298, 130, 73, 60 }, "osc A semi" },
        { a.secondRow[0], { 6, 190, 73, 60 }, "osc A fine" },
        { a.secondRow[4], { 298, 190, 73, 60 }, "osc A phase" },
        { a.warp1, { 10, 270, 116, 22 }, "osc A warp 1" },
        { a.warp2, { 190, 270, 116, 22 }, "osc A warp 2" },
        { a.warp1Amount, { 128, 252, 58, 60 }, "osc A warp 1 amount" },
        { a.warp2Amount, { 308, 252, 58, 60 }, "osc A warp 2 amount" },
        { page->oscSections[1].display.get(), { 403, 36, 361, 92 }, "osc B display" },
        { page->oscSections[2].route, { 1083, 8, 76, 22 }, "osc C route" },
        { page->subOn, { 8, 335, 24, 24 }, "sub switch" },
        { page->subRoute, { 112, 336, 76, 22 }, "sub route" },
        { page->subShape, { 12, 372, 172, 22 }, "sub shape" },
        { page->subKnobs[0], { 6, 412, 61, 72 }, "sub octave" },
        { page->noiseOn, { 212, 335, 24, 24 }, "noise switch" },
        { page->noiseRoute, { 316, 336, 76, 22 }, "noise route" },
        { page->noiseType, { 216, 372, 172, 22 }, "noise type" },
        { page->noiseKnobs[1], { 302, 412, 68, 72 }, "noise pan" },
        { f1.on, { 416, 335, 24, 24 }, "filter 1 switch" },
        { f1.type, { 652, 336, 124, 22 }, "filter 1 type" },
        { f1.display.get(), { 418, 364, 172, 146 }, "filter 1 display" },
        { f1.firstRow[0], { 596, 362, 60, 72 }, "filter 1 cutoff" },
        { f1.secondRow[0], { 626, 436, 60, 72 }, "filter 1 key" },
        { f1.secondRow[1], { 686, 436, 60, 72 }, "filter 1 mix" },
        { f2.on, { 800, 335, 24, 24 }, "filter 2 switch" },
        { f2.display.get(), { 802, 364, 172, 146 }, "filter 2 display" },
        { f2.type, { 1036, 336, 124, 22 }, "filter 2 type" },
        { page->routingCombo, { 904, 336, 92, 22 }, "routing" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.component->getBounds(), c.bounds) << c.name;

    // The three top panels are 381 wide with 12-pixel gaps and are 316 high, so the bottom row
    // starts at y 316 + 12 = 328.
    const juce::Rectangle<int> panels[] = { { 0, 0, 381, 316 },     { 393, 0, 381, 316 },   { 786, 0, 381, 316 },
                                            { 0, 328, 196, 192 },   { 204, 328, 196, 192 }, { 408, 328, 376, 192 },
                                            { 792, 328, 376, 192 } };
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ (page->panels[i].bounds, panels[i]) << page->panels[i].title;

    // Small pages keep every size at 0 or more.
    page->setBounds (0, 0, 300, 200);
    for (auto* child : page->getChildren())
    {
        EXPECT_GE (child->getWidth(), 0);
        EXPECT_GE (child->getHeight(), 0);
    }
    for (const auto& panel : page->panels)
        EXPECT_GE (panel.bounds.getHeight(), 0);
}

TEST_F (OscPageTest, EditButtonsAndDisplayDoubleClicksOpenTheEditorForTheirOscillator)
{
    // Unset: nothing happens.
    page->oscSections[1].edit->triggerClick();
    // Pumps the message loop for 20 ms so that any queued click handling runs while
    // onEditWavetable is still unset.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    std::vector<int> opened;
    page->onEditWavetable = [&] (int osc) { opened.push_back (osc); };
    for (int c = 0; c < 3; ++c)
    {
        // Both the button click and the double-click report the same oscillator, so each index is
        // expected twice in order.
        uitest::MouseSequence (*page->oscSections[(size_t) c].edit).click ({ 10.0f, 10.0f });
        uitest::MouseSequence (*page->oscSections[(size_t) c].display).doubleClick ({ 180.0f, 46.0f });
    }
    EXPECT_EQ (opened, (std::vector<int> { 0, 0, 1, 1, 2, 2 }));

    // A double-click elsewhere on the page opens nothing.
    opened.clear();
    // y 320 lies in the 12-pixel gap between the top panels, which end at 316, and the bottom row,
    // which starts at 328.
    uitest::MouseSequence (*page).doubleClick ({ 600.0f, 320.0f });
    EXPECT_TRUE (opened.empty());
}

// The default sound: oscillator A on, B and C off; filter 1 on at 20 kHz with its handle, filter 2
// off as a flat dim line.
TEST_F (OscPageTest, DefaultPageShowsWhatIsOn)
{
    const auto image = uitest::paintComponent (*page);

    // Drops the display's top 16 pixels and then a 4-pixel margin on every side, so only the inner
    // drawing is probed.
    const auto displayArea = [&] (int c) { return page->oscSections[(size_t) c].display->getBounds().withTrimmedTop (16).reduced (4); };
    const int a = brightness (image, displayArea (0));
    // Oscillator A's brightest pixel must sum to more than twice that of B and of C, which are off
    // by default.
    EXPECT_GT (a, 2 * brightness (image, displayArea (1)));
    EXPECT_GT (a, 2 * brightness (image, displayArea (2)));

    const auto f1 = page->filterSections[0].display->getPosition();
    // Looks for a cyan pixel in a 9 by 9 square inside filter 1's display, offset by the display's
    // position on the page.
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, juce::Rectangle<int> (160, 113, 9, 9) + f1, ui::Palette::cyan),
                                     ui::Palette::cyan, 30));

    const auto f2 = page->filterSections[1].display->getPosition();
    // Samples five columns of a flat dim line at y 59 to 61 across filter 2's display.
    for (const int x : { 8, 40, 86, 130, 163 })
        EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, juce::Rectangle<int> (x, 59, 1, 3) + f2, ui::Palette::textDim),
                                         ui::Palette::textDim, 30)) << x;
    // The same region that holds filter 1's handle must show nothing close to cyan in filter 2's
    // display.
    EXPECT_FALSE (uitest::colourNear (uitest::closestIn (image, juce::Rectangle<int> (155, 108, 18, 18) + f2, ui::Palette::cyan),
                                      ui::Palette::cyan, 80)) << "no handle";
}

// Screenshots at scale 1 and 2: the default page; all oscillators on with modulation; a drop
// hovering over oscillator B; an import error on oscillator C.
TEST_F (OscPageTest, Screenshots)
{
    // Saves each state twice, at pixel scales 1 and 2, with "_1x" and "_2x" appended to the name.
    const auto shoot = [&] (const juce::String& name)
    {
        for (const float scale : { 1.0f, 2.0f })
        {
            const auto image = uitest::paintComponent (*page, scale);
            EXPECT_TRUE (uitest::saveScreenshot (image, name + "_" + juce::String ((int) scale) + "x").existsAsFile());
        }
    };
    shoot ("osc_page_default");

    set ("osc_b_on", 1.0f);
    set ("osc_c_on", 1.0f);
    set ("osc_a_pos", 0.3f);
    set ("osc_b_table", 1.0f);
    set ("osc_b_pos", 0.6f);
    set ("osc_c_table", 3.0f);
    set ("osc_c_pos", 0.8f);
    // Adds three modulation routes, two aimed at oscillator positions and one at filter 1's
    // cutoff, so the screenshot shows modulation.
    route (0, 5, "osc_a_pos", 0.4f);
    route (1, 6, "osc_c_pos", -0.5f);
    route (2, 1, "flt_cutoff", 0.3f);
    set ("flt_cutoff", 900.0f);
    set ("flt_reso", 0.6f);
    set ("flt2_on", 1.0f);
    set ("flt2_type", 7.0f);
    set ("flt2_cutoff", 3000.0f);
    set ("sub_on", 1.0f);
    set ("noise_on", 1.0f);
    processor.outputPeak[0] = 0.35f;
    for (auto& section : page->oscSections)
        section.display->playheadPhase = 0.3 + 0.2 * section.display->oscillator;
    shoot ("osc_page_all_on");

    // Only a drag enter, with no drop, so oscillator B is captured in its hover state.
    page->oscSections[1].display->fileDragEnter ({ "/tmp/pad.wav" }, 20, 20);
    // The path lies in a folder that does not exist, so the drop fails and the display reports the
    // file by its name alone.
    page->oscSections[2].display->filesDropped ({ "/tmp/no such folder/notes.txt" }, 20, 20);
    EXPECT_EQ (page->oscSections[2].display->status, "Could not read notes.txt");
    shoot ("osc_page_drop");
}
} // namespace
