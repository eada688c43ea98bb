/*
 * Tests the modulation page, built by PageFixture at the main view's page size in the editor's
 * look. Its own timer, the LFO editor's timer and each envelope display's timer are stopped, so
 * shown state changes only through explicit calls. The tests check the parameter and label of each
 * knob and chip, and that the LFO toggles and combos write their parameters. The shape buttons and
 * the randomiser must replace the selected LFO's points in processor.lfoShapes under one gesture
 * on its shape parameter. Further tests cover which controls show for the selected LFO and the
 * layout table, and save screenshots.
 */
#include "core/ModSource.h"
#include "core/Parameters.h"
#include "ui/controls/Knob.h"
#include "ui/look/NeonLookAndFeel.h"
#include "ui/look/Palette.h"
#include "ui/pages/ModPage.h"
#include "tests/ui/pages/PageFixture.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/GestureCounter.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/RepaintCounter.h"
#include "tests/ui/support/Screenshots.h"
#include "tests/ui/support/SyntheticMouse.h"

#include <memory>
#include <set>

namespace
{
// The modulation page at the main view's page size, in the editor's look, with its timers stopped.
struct ModPageTest : uitest::PageFixture<ui::ModPage>
{
    void SetUp() override
    {
        PageFixture::SetUp();
        // With the timers stopped, tests call updateLfoControls or timerCallback themselves when
        // they need a refresh.
        page->stopTimer();
        page->lfoEditor.stopTimer();
        for (auto& section : page->envSections)
            section.display->stopTimer();
    }

    // An LFO's parameters start at lfo1 plus lfoStride per LFO, plus the field: LFO 6's sync is
    // lfo1 + 5 * lfoStride + lfoSync.
    static int lfoParameter (int lfo, int field) { return ParamIndex::lfo1 + ParamIndex::lfoStride * lfo + field; }

    // Exact float comparison, since the page must store the very values from shapePreset or the
    // seeded generator. A size mismatch ends only this helper, so indexing never runs past either
    // vector.
    static void expectSamePoints (const std::vector<LfoPoint>& actual, const std::vector<LfoPoint>& expected, const juce::String& what)
    {
        ASSERT_EQ (actual.size(), expected.size()) << what;
        for (size_t i = 0; i < expected.size(); ++i)
        {
            EXPECT_EQ (actual[i].x, expected[i].x) << what << " point " << i;
            EXPECT_EQ (actual[i].y, expected[i].y) << what << " point " << i;
            EXPECT_EQ (actual[i].curve, expected[i].curve) << what << " point " << i;
        }
    }
};

TEST_F (ModPageTest, BuildsItsPanelsKnobsAndSourcesOnTheirParameters)
{
    // The first title has two spaces before "Amp".
    const char* titles[] = { "Env 1  Amp", "Env 2", "Env 3", "Env 4", "LFO", "Macros" };
    const juce::Colour accents[] = { ui::Palette::lime, ui::Palette::lime, ui::Palette::lime, ui::Palette::lime,
                                     ui::Palette::magenta, ui::Palette::violet };
    ASSERT_EQ (page->panels.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ (page->panels[i].title, titles[i]);
        EXPECT_EQ (page->panels[i].accent, accents[i]) << i;
        EXPECT_EQ (page->panels[i].titleIndent, 14.0f);
        EXPECT_TRUE (page->panels[i].badge.isEmpty());
    }
    // Indices into panels for the LFO and macro panels, used by the layout checks below.
    EXPECT_EQ (page->lfoPanel, 4);
    EXPECT_EQ (page->macrosPanel, 5);

    // Every knob in the editor-wide list in the order made: the envelopes' rows, the eight Rate
    // knobs, the macros.
    std::vector<ui::Knob*> expected;
    std::vector<std::pair<int, juce::String>> made;
    const char* envLabels[] = { "A", "D", "S", "R", "Curve" };
    ASSERT_EQ (page->envSections.size(), 4u);
    for (int e = 0; e < 4; ++e)
    {
        const auto& section = page->envSections[(size_t) e];
        EXPECT_EQ (section.display->envelope, e);
        EXPECT_EQ (section.chip->getSourceId(), modEnv1 + e);
        EXPECT_EQ (section.chip->getLabel(), "Env " + juce::String (e + 1));
        ASSERT_EQ (section.knobs.size(), 5u);
        for (int k = 0; k < 5; ++k)
        {
            expected.push_back (section.knobs[(size_t) k]);
            // Envelope parameters come five per envelope, in the order A, D, S, R, Curve: env 3's
            // sustain is env1 + 10 + 2.
            made.push_back ({ ParamIndex::env1 + 5 * e + k, envLabels[k] });
        }
    }
    ASSERT_EQ (page->lfoControls.size(), 8u);
    for (int i = 0; i < 8; ++i)
    {
        expected.push_back (page->lfoControls[(size_t) i].rate);
        made.push_back ({ lfoParameter (i, ParamIndex::lfoRate), "Rate" });
    }
    for (int m = 0; m < 4; ++m)
    {
        expected.push_back (page->macroKnobs[(size_t) m]);
        made.push_back ({ ParamIndex::macro1 + m, "Macro " + juce::String (m + 1) });
    }
    // The fixture's allKnobs must hold exactly these 32 knobs in this order: 20 envelope knobs, 8
    // Rate knobs and 4 macro knobs.
    EXPECT_EQ (allKnobs, expected);
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (expected[i]->getParameterIndex(), made[i].first) << i;
        EXPECT_EQ (expected[i]->getLabel(), made[i].second) << i;
    }

    // The nine chips are the four macros, then five performance sources, in layout order.
    const std::pair<int, const char*> chips[] = { { modMacro1, "M1" }, { modMacro2, "M2" },  { modMacro3, "M3" },
                                                  { modMacro4, "M4" }, { modVelocity, "Velo" }, { modNote, "Note" },
                                                  { modModWheel, "Wheel" }, { modAftertouch, "AT" }, { modNoteRandom, "Rand" } };
    ASSERT_EQ (page->sourceChips.size(), 9u);
    for (size_t j = 0; j < 9; ++j)
    {
        EXPECT_EQ (page->sourceChips[j]->getSourceId(), chips[j].first);
        EXPECT_EQ (page->sourceChips[j]->getLabel(), chips[j].second);
        EXPECT_TRUE (page->sourceChips[j]->isVisible());
    }

    ASSERT_EQ (page->lfoTabs.size(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (page->lfoTabs[(size_t) i]->index, i);
}

TEST_F (ModPageTest, LfoControlsDriveTheirParametersWithTheirTexts)
{
    const auto& controls = page->lfoControls[5];
    struct Toggle
    {
        juce::TextButton* button;
        const char* text;
        const char* tooltip;
        int field;
    };
    const Toggle toggles[] = {
        { controls.sync, "Sync", "Lock the rate to the song tempo", ParamIndex::lfoSync },
        { controls.retrig, "Retrig", "Restart the LFO on every note", ParamIndex::lfoRetrig },
        { controls.oneShot, "1-Shot", "Run once per note and stop: an extra envelope", ParamIndex::lfoOneshot },
    };
    for (const auto& t : toggles)
    {
        EXPECT_EQ (t.button->getButtonText(), t.text);
        EXPECT_EQ (t.button->getTooltip(), t.tooltip);
        EXPECT_TRUE (t.button->getClickingTogglesState());
        const float before = raw (lfoParameter (5, t.field));
        // Each toggle flips from its current raw value, reading 0.5 and above as on, so the check
        // holds whatever the default.
        t.button->setToggleState (before < 0.5f, juce::sendNotificationSync);
        EXPECT_EQ (raw (lfoParameter (5, t.field)), before < 0.5f ? 1.0f : 0.0f) << t.text;
    }
    EXPECT_EQ (controls.shape->getNumItems(), 7);
    EXPECT_EQ (controls.shape->getItemText (6), "Custom");
    // The combo index is stored as the raw value: index 3 stores 3.0.
    controls.shape->setSelectedItemIndex (3, juce::sendNotificationSync);
    EXPECT_EQ (raw ("lfo6_shape"), 3.0f);
    // The division items come from the parameter table's choice list for lfo6_div.
    EXPECT_EQ (controls.division->getNumItems(), (int) parameterTable()[(size_t) indexOf ("lfo6_div")].choices.size());
    controls.division->setSelectedItemIndex (2, juce::sendNotificationSync);
    EXPECT_EQ (raw ("lfo6_div"), 2.0f);
}

TEST_F (ModPageTest, ShapeButtonsCarryTheFiveShapesAndRandom)
{
    const char* names[] = { "Ramp", "Decay", "Tri", "Pump", "Steps", "Rand" };
    ASSERT_EQ (page->shapeButtons.size(), 6u);
    for (size_t k = 0; k < 6; ++k)
    {
        EXPECT_EQ (page->shapeButtons[k]->getButtonText(), names[k]);
        EXPECT_FALSE (page->shapeButtons[k]->getClickingTogglesState());
        EXPECT_EQ (page->shapeButtons[k]->getTooltip(), k < 5 ? "Load this shape into the custom editor" : "Random custom shape");
    }

    // Points are (x, y, curve), with x running from 0 to 1. Steps pairs x values 0.001 apart, such
    // as 0.249 and 0.25, to make near-vertical jumps between levels.
    const std::vector<LfoPoint> presets[] = {
        { { 0, -1, 0 }, { 1, 1, 0 } },
        { { 0, 1, 0 }, { 1, -1, -0.6f } },
        { { 0, -1, 0 }, { 0.5f, 1, 0 }, { 1, -1, 0 } },
        { { 0, -1, 0 }, { 0.15f, 1, 0.4f }, { 1, 1, 0 } },
        { { 0, -1, 0 }, { 0.249f, -1, 0 }, { 0.25f, 0.5f, 0 }, { 0.499f, 0.5f, 0 }, { 0.5f, 0, 0 }, { 0.749f, 0, 0 }, { 0.75f, 1, 0 }, { 1, 1, 0 } },
    };
    for (int k = 0; k < 5; ++k)
    {
        // Only indices 0 to 4 have presets; "Rand" has none.
        EXPECT_STREQ (ui::ModPage::shapePresetName (k), names[k]);
        expectSamePoints (ui::ModPage::shapePreset (k), presets[k], names[k]);
    }
}

TEST_F (ModPageTest, AShapeButtonSwitchesTheSelectedLfoToCustomInOneGestureAndHandsOverThePoints)
{
    page->selectLfo (2);
    uitest::GestureCounter counter (processor);
    // onClick is called directly, so no mouse handling takes part.
    page->shapeButtons[4]->onClick();   // "Steps"

    // The only gesture is one begin and one end on LFO 3's shape, which then reads 6, the "Custom"
    // item.
    EXPECT_EQ (counter.touched(), (std::vector<int> { lfoParameter (2, ParamIndex::lfoShape) }));
    EXPECT_EQ (counter.at (lfoParameter (2, ParamIndex::lfoShape)).begins, 1);
    EXPECT_EQ (counter.at (lfoParameter (2, ParamIndex::lfoShape)).ends, 1);
    EXPECT_EQ (raw ("lfo3_shape"), 6.0f);
    expectSamePoints (processor.lfoShapes[2], ui::ModPage::shapePreset (4), "Steps on LFO 3");
    // The others keep their default triangle.
    EXPECT_EQ (processor.lfoShapes[0].size(), 3u);
    EXPECT_EQ (raw ("lfo1_shape"), 0.0f);
}

TEST_F (ModPageTest, RandMakesFiveToTenEvenlySpacedPointsInOneGesture)
{
    std::set<int> counts;
    uitest::GestureCounter counter (processor);
    for (int run = 1; run <= 300; ++run)
    {
        // Seeds far apart: the generator's first draws from neighbouring small seeds agree.
        const auto seed = (juce::int64) ((juce::uint64) run * 0x9E3779B97F4A7C15ULL);
        // run % 8 cycles through all eight LFOs. run % 6 is never 6, so each run starts from a
        // shape other than Custom.
        const int lfo = run % 8;
        page->selectLfo (lfo);
        set (lfoParameter (lfo, ParamIndex::lfoShape), (float) (run % 6));   // any other shape first
        page->random.setSeed (seed);
        // The reset drops gestures from the setup write, so only randomiseShape is counted.
        counter.reset();
        page->randomiseShape();

        // Drawn in the order count, then height before bend for each point.
        juce::Random same (seed);
        // nextInt (6) is 0 to 5, so n is 4 to 9 segments and n + 1 points. For example, n = 4 puts
        // x at 0, 0.25, 0.5, 0.75 and 1.
        const int n = same.nextInt (6) + 4;
        std::vector<LfoPoint> expected;
        for (int i = 0; i <= n; ++i)
        {
            // nextFloat lies in [0, 1), so y lies in [-1, 1) and curve lies in [-0.6, 0.6), which
            // the range checks below rely on.
            const float y = same.nextFloat() * 2.0f - 1.0f;
            const float curve = same.nextFloat() * 1.2f - 0.6f;
            expected.push_back ({ (float) i / (float) n, y, curve });
        }
        const auto& points = processor.lfoShapes[lfo];
        expectSamePoints (points, expected, "seed " + juce::String (seed));
        counts.insert ((int) points.size());
        for (const auto& p : points)
        {
            EXPECT_TRUE (p.y >= -1.0f && p.y < 1.0f);
            EXPECT_TRUE (p.curve >= -0.6f && p.curve < 0.6f);
        }
        EXPECT_EQ (points.front().x, 0.0f);
        EXPECT_EQ (points.back().x, 1.0f);
        EXPECT_EQ (raw (lfoParameter (lfo, ParamIndex::lfoShape)), 6.0f);
        EXPECT_EQ (counter.touched(), (std::vector<int> { lfoParameter (lfo, ParamIndex::lfoShape) }));
        EXPECT_EQ (counter.total().begins, 1);
        EXPECT_EQ (counter.total().ends, 1);
    }
    // The 300 runs must hit every point count from 5 to 10 at least once.
    EXPECT_EQ (counts, (std::set<int> { 5, 6, 7, 8, 9, 10 }));
}

TEST_F (ModPageTest, OnlyTheSelectedLfosControlsShowWithRateOrDivisionBySync)
{
    struct Case
    {
        bool selected;
        float sync;
        bool controls, rate, division;
    };
    // A sync value of exactly 0.5 still shows Rate; only values above 0.5 show Division. A
    // non-selected LFO shows nothing at any sync value.
    const Case cases[] = {
        { true, 0.0f, true, true, false },     { true, 0.5f, true, true, false },
        { true, 0.5001f, true, false, true },  { true, 1.0f, true, false, true },
        { false, 0.0f, false, false, false },  { false, 0.5001f, false, false, false },
    };
    page->selectLfo (3);
    for (const auto& c : cases)
    {
        const int lfo = c.selected ? 3 : 6;
        // Raw values straight into the tree's store: the switch boundary itself.
        processor.rawValues[(size_t) lfoParameter (lfo, ParamIndex::lfoSync)]->store (c.sync);
        page->updateLfoControls();
        const auto& set = page->lfoControls[(size_t) lfo];
        const juce::String what = juce::String (lfo) + " sync " + juce::String (c.sync);
        for (juce::Component* control : { (juce::Component*) set.shape, (juce::Component*) set.sync,
                                          (juce::Component*) set.retrig, (juce::Component*) set.oneShot })
            EXPECT_EQ (control->isVisible(), c.controls) << what;
        EXPECT_EQ (set.rate->isVisible(), c.rate) << what;
        EXPECT_EQ (set.division->isVisible(), c.division) << what;
    }

    // The timer swaps them after a "Sync" click.
    processor.rawValues[(size_t) lfoParameter (3, ParamIndex::lfoSync)]->store (0.0f);
    page->updateLfoControls();
    // Clicking Sync writes the parameter, but the controls swap only on the next timerCallback.
    page->lfoControls[3].sync->setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (page->lfoControls[3].rate->isVisible());
    page->timerCallback();
    EXPECT_FALSE (page->lfoControls[3].rate->isVisible());
    EXPECT_TRUE (page->lfoControls[3].division->isVisible());
    int visibleShapes = 0;
    for (const auto& set : page->lfoControls)
        visibleShapes += set.shape->isVisible() ? 1 : 0;
    // Exactly one shape combo is visible across all eight sets.
    EXPECT_EQ (visibleShapes, 1);
}

TEST_F (ModPageTest, AClickOnATabSelectsItsLfoEverywhere)
{
    EXPECT_EQ (page->selectedLfo, 0);
    EXPECT_TRUE (page->lfoTabs[0]->selected);
    uitest::MouseSequence mouse (*page->lfoTabs[5]);
    mouse.click ({ 20.0f, 10.0f });
    EXPECT_EQ (page->selectedLfo, 5);
    // The click moves the editor to the same LFO as the tabs and controls.
    EXPECT_EQ (page->lfoEditor.lfo, 5);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ (page->lfoTabs[(size_t) i]->selected, i == 5) << i;
        EXPECT_EQ (page->lfoControls[(size_t) i].shape->isVisible(), i == 5) << i;
    }
    // A drag off the tab is no click.
    uitest::MouseSequence drag (*page->lfoTabs[1]);
    // A 50 pixel move is far past the tab's 4 pixel click threshold, so the selection stays at 5.
    drag.drag ({ 20.0f, 10.0f }, { 20.0f, 60.0f });
    EXPECT_EQ (page->selectedLfo, 5);
}

TEST_F (ModPageTest, MacroNamesFallBackToTheirNumbersAndRepaintOnlyWhatChanged)
{
    std::vector<uitest::RepaintCounter*> counters;
    for (auto* knob : page->macroKnobs)
        counters.push_back (&uitest::RepaintCounter::attachTo (*knob));
    for (auto* counter : counters)
        counter->reset();   // attaching announces a repaint
    // An empty name and missing names fall back to "Macro N". Only knob 2's label changes, so it
    // is the only one to repaint.
    page->setMacroNames ({ "", "Bass" });
    const char* labels[] = { "Macro 1", "Bass", "Macro 3", "Macro 4" };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (page->macroKnobs[(size_t) i]->getLabel(), labels[i]) << i;
        EXPECT_EQ (counters[(size_t) i]->count > 0, i == 1) << i;
    }
    // Each counter is detached before the page goes away.
    for (auto* knob : page->macroKnobs)
        uitest::RepaintCounter::detach (*knob);
}

TEST_F (ModPageTest, LaysOutByTheTableAtThePageSize)
{
    struct Case
    {
        juce::Component* component;
        juce::Rectangle<int> bounds;
        juce::String name;
    };
    std::vector<Case> cases;
    for (int e = 0; e < 4; ++e)
    {
        const auto& s = page->envSections[(size_t) e];
        // Envelope panels are 286 wide at a 294 step, leaving an 8 pixel gap.
        const int x = 294 * e;
        EXPECT_EQ (page->panels[(size_t) s.panel].bounds, juce::Rectangle<int> (x, 0, 286, 220)) << e;
        cases.push_back ({ s.chip.get(), { x + 220, 9, 56, 20 }, "env chip " + juce::String (e) });
        cases.push_back ({ s.display.get(), { x + 10, 36, 266, 104 }, "env display " + juce::String (e) });
        for (int k = 0; k < 5; ++k)
            cases.push_back ({ s.knobs[(size_t) k], { x + 6 + 54 * k, 144, 54, 70 }, "env knob " + juce::String (e) + juce::String (k) });
    }
    for (int i = 0; i < 8; ++i)
    {
        cases.push_back ({ page->lfoTabs[(size_t) i].get(), { 70 + 60 * i, 240, 56, 22 }, "tab " + juce::String (i) });
        const auto& c = page->lfoControls[(size_t) i];
        // All eight LFOs share the same control bounds; only the selected set is visible.
        cases.push_back ({ c.shape, { 580, 272, 182, 22 }, "shape " + juce::String (i) });
        cases.push_back ({ c.sync, { 580, 302, 58, 22 }, "sync " + juce::String (i) });
        cases.push_back ({ c.retrig, { 640, 302, 58, 22 }, "retrig " + juce::String (i) });
        cases.push_back ({ c.oneShot, { 701, 302, 60, 22 }, "one-shot " + juce::String (i) });
        cases.push_back ({ c.rate, { 636, 330, 70, 70 }, "rate " + juce::String (i) });
        cases.push_back ({ c.division, { 600, 352, 142, 22 }, "division " + juce::String (i) });
    }
    cases.push_back ({ &page->lfoEditor, { 10, 270, 560, 240 }, "editor" });
    for (int k = 0; k < 6; ++k)
        cases.push_back ({ page->shapeButtons[(size_t) k], { 580 + 60 * (k % 3), 416 + 28 * (k / 3), 57, 24 }, "shape button " + juce::String (k) });
    for (int m = 0; m < 4; ++m)
    {
        cases.push_back ({ page->macroKnobs[(size_t) m], { 790 + 92 * m, 272, 92, 80 }, "macro " + juce::String (m) });
        cases.push_back ({ page->sourceChips[(size_t) m].get(), { 813 + 92 * m, 360, 46, 20 }, "macro chip " + juce::String (m) });
    }
    for (int j = 0; j < 5; ++j)
        cases.push_back ({ page->sourceChips[(size_t) (4 + j)].get(), { 792 + 73 * j, 432, 69, 20 }, "chip " + juce::String (j) });

    for (const auto& c : cases)
        EXPECT_EQ (c.component->getBounds(), c.bounds) << c.name;
    // 772 + 8 + 388 = 1168, the full page width.
    EXPECT_EQ (page->panels[4].bounds, juce::Rectangle<int> (0, 232, 772, 288));
    EXPECT_EQ (page->panels[5].bounds, juce::Rectangle<int> (780, 232, 388, 288));

    // Too small a page keeps every size at 0 or more.
    page->setBounds (0, 0, 700, 200);
    EXPECT_EQ (page->panels[5].bounds.getWidth(), 0);
    EXPECT_EQ (page->lfoEditor.getHeight(), 0);
    for (auto* knob : page->macroKnobs)
        EXPECT_GE (knob->getWidth(), 0);
}

TEST_F (ModPageTest, DrawsTheSourcesCaptionInDimText)
{
    const auto image = uitest::paintComponent (*page);
    // The caption is probed above the performance chips at (794, 408).
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, { 794, 408, 120, 16 }, ui::Palette::textDim), ui::Palette::textDim, 24));
}

// The page with a drawn shape on LFO 2, another LFO synced, env 2 shaped: at scale 1 and 2.
TEST_F (ModPageTest, Screenshots)
{
    set ("env2_attack", 0.4f);
    set ("env2_decay", 0.8f);
    set ("env2_sustain", 0.45f);
    set ("env2_release", 2.0f);
    set ("env3_curve", 0.0f);
    set ("lfo2_sync", 1.0f);
    page->selectLfo (1);
    // The Pump preset is loaded straight onto LFO 2, and a phase of 0.4 is set for it to draw.
    page->loadShapePoints (ui::ModPage::shapePreset (3));
    processor.lfoPhases[1] = 0.4f;
    // Three names for four macros: macro 2 and macro 4 keep their numbers.
    page->setMacroNames ({ "Cutoff", "", "Drive" });
    for (const float scale : { 1.0f, 2.0f })
        EXPECT_TRUE (uitest::saveScreenshot (uitest::paintComponent (*page, scale), "mod_page_" + juce::String ((int) scale) + "x").existsAsFile());
}
} // namespace
