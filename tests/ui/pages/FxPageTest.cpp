/*
 * Tests the effects page: a rack list panel and twelve effect modules, each bound to its
 * parameters and laid out in a three-by-four grid to the right of the rack. The page's static
 * helpers for the distortion curve, the display box and the resonator's note names are tested
 * without a page. The live displays show processor state read on each timer tick. Tests therefore
 * change processor or engine state, call timerCallback, then paint and probe pixels. A further
 * test checks that a tick repaints only the regions whose shown state changed and allocates
 * nothing. Hovering a rack row outlines the matching module wherever the current effect order puts
 * it.
 */
#include "core/FxTypes.h"
#include "core/Parameters.h"
#include "ui/controls/Knob.h"
#include "ui/look/NeonLookAndFeel.h"
#include "ui/look/Palette.h"
#include "ui/pages/FxPage.h"
#include "tests/ui/pages/PageFixture.h"
#include "tests/support/AllocationCounter.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/RepaintCounter.h"
#include "tests/ui/support/Screenshots.h"
#include "tests/ui/support/SyntheticMouse.h"

#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace
{
using Page = ui::FxPage;

// At the main view's page size: modules 314 x 124, knobs up to 70 high.
struct FxPageTest : uitest::PageFixture<Page>
{
    // With the timers stopped, each tick in these tests is an explicit timerCallback, run after
    // the state it should pick up has been set.
    void SetUp() override
    {
        PageFixture::SetUp();
        // Timers run only when a test asks for a tick.
        page->stopTimer();
        page->rackList.stopTimer();
    }

    // Looks up a module by effect type rather than by grid position.
    const Page::FxModule& module (FxType type) const { return page->moduleOf ((int) type); }
    juce::Rectangle<int> panel (FxType type) const { return page->panelBounds ((int) type); }

    // Fills the processor's sounding notes from slot 0 and sets the count; slots past the given
    // list keep whatever they held.
    void sound (std::initializer_list<int> notes)
    {
        int i = 0;
        for (const int n : notes)
            processor.soundingNotes[i++] = n;
        processor.soundingNoteCount = (int) notes.size();
    }
};

TEST_F (FxPageTest, BuildsTheRackAndTwelveModulesOnTheirParameters)
{
    // One row per module, in the order the page makes them: its accent, its combo parameter ids,
    // its knob labels with ids, and whether its panel shows the experimental badge.
    struct Row
    {
        FxType type;
        juce::Colour accent;
        std::vector<const char*> combos;
        std::vector<std::pair<const char*, const char*>> knobs;
        bool experimental;
    };
    const Row table[] = {
        { FxType::distortion, ui::Palette::magenta, { "dist_mode" }, { { "Drive", "dist_drive" }, { "Tone", "dist_tone" }, { "Mix", "dist_mix" } }, false },
        { FxType::fracture, ui::Palette::magenta, { "frc_grid", "frc_repeat" },
          { { "Chance", "frc_chance" }, { "Reverse", "frc_reverse" }, { "Pitch", "frc_pitch" }, { "Mix", "frc_mix" } }, true },
        { FxType::chorus, ui::Palette::cyan, {}, { { "Rate", "cho_rate" }, { "Depth", "cho_depth" }, { "Mix", "cho_mix" } }, false },
        { FxType::flanger, ui::Palette::cyan, {}, { { "Rate", "fla_rate" }, { "Depth", "fla_depth" }, { "Feedback", "fla_feedback" }, { "Mix", "fla_mix" } }, false },
        { FxType::phaser, ui::Palette::cyan, {}, { { "Rate", "pha_rate" }, { "Depth", "pha_depth" }, { "Feedback", "pha_feedback" }, { "Mix", "pha_mix" } }, false },
        { FxType::hyper, ui::Palette::cyan, {}, { { "Detune", "hyp_detune" }, { "Rate", "hyp_rate" }, { "Dimension", "hyp_size" }, { "Mix", "hyp_mix" } }, false },
        { FxType::freqshift, ui::Palette::violet, {}, { { "Shift", "fsh_shift" }, { "Feedback", "fsh_feedback" }, { "Mix", "fsh_mix" } }, false },
        { FxType::resonator, ui::Palette::magenta, { "res_octave" },
          { { "Decay", "res_decay" }, { "Bright", "res_bright" }, { "Spread", "res_spread" }, { "Mix", "res_mix" } }, true },
        { FxType::delay, ui::Palette::violet, { "dly_div" }, { { "Time", "dly_time" }, { "Feedback", "dly_feedback" }, { "Tone", "dly_tone" }, { "Mix", "dly_mix" } }, false },
        { FxType::reverb, ui::Palette::violet, {},
          { { "Size", "rev_size" }, { "Decay", "rev_decay" }, { "Damp", "rev_damp" }, { "Pre", "rev_predelay" }, { "Width", "rev_width" }, { "Mix", "rev_mix" } }, false },
        { FxType::eq, ui::Palette::lime, {}, { { "Low", "eq_low" }, { "Mid Hz", "eq_mid_freq" }, { "Mid", "eq_mid" }, { "High", "eq_high" } }, false },
        { FxType::compressor, ui::Palette::lime, { "cmp_mode" }, { { "Amount", "cmp_amount" }, { "Time", "cmp_time" }, { "Gain", "cmp_gain" }, { "Mix", "cmp_mix" } }, false },
    };

    // Thirteen panels: the rack plus one per module.
    ASSERT_EQ (page->panels.size(), 13u);
    const auto& rack = page->panels[(size_t) page->rackPanel];
    EXPECT_EQ (rack.title, "Rack");
    EXPECT_EQ (rack.accent, ui::Palette::cyan);
    EXPECT_EQ (rack.titleIndent, 14.0f);
    EXPECT_TRUE (page->rackList.isVisible());
    // The rack list must be a direct child of the page.
    EXPECT_EQ (page->rackList.getParentComponent(), page.get());

    ASSERT_EQ (page->modules.size(), 12u);
    std::vector<ui::Knob*> expectedKnobs;
    for (size_t i = 0; i < 12; ++i)
    {
        const auto& row = table[i];
        const auto& m = page->modules[i];
        const int type = (int) row.type;
        // Failures in this iteration are tagged with the effect's name.
        SCOPED_TRACE (fxTypeName (type));
        EXPECT_EQ (m.type, type);
        const auto& p = page->panels[(size_t) m.panel];
        EXPECT_EQ (p.title, fxTypeName (type));
        EXPECT_EQ (p.accent, row.accent);
        EXPECT_EQ (p.titleIndent, 38.0f);
        EXPECT_EQ (p.badge, row.experimental ? "Exp" : "");

        // The power switch drives the effect's "_on" parameter.
        EXPECT_TRUE (parameterTable()[(size_t) (163 + fxFirstParamOffset (type))].id.endsWith ("_on"));
        m.power->setToggleState (true, juce::sendNotificationSync);
        EXPECT_EQ (raw (163 + fxFirstParamOffset (type)), 1.0f);

        // There are always two combo slots; a module with fewer than two combos leaves each unused
        // slot null.
        const std::vector<juce::ComboBox*> combos { m.firstCombo, m.secondCombo };
        for (size_t c = 0; c < 2; ++c)
        {
            if (c >= row.combos.size())
            {
                EXPECT_EQ (combos[c], nullptr);
                continue;
            }
            ASSERT_NE (combos[c], nullptr);
            EXPECT_EQ (combos[c]->getNumItems(), (int) parameterTable()[(size_t) indexOf (row.combos[c])].choices.size());
            // Choosing item index 1 must store a raw 1 in the combo's parameter.
            combos[c]->setSelectedItemIndex (1, juce::sendNotificationSync);
            EXPECT_EQ (raw (row.combos[c]), 1.0f);
        }

        // Knobs must match the row in count, label and parameter; they are collected in order for
        // the editor-wide list check.
        ASSERT_EQ (m.knobs.size(), row.knobs.size());
        for (size_t k = 0; k < row.knobs.size(); ++k)
        {
            EXPECT_EQ (m.knobs[k]->getLabel(), row.knobs[k].first);
            EXPECT_EQ (m.knobs[k]->getParameterIndex(), indexOf (row.knobs[k].second));
            expectedKnobs.push_back (m.knobs[k]);
        }
    }
    // Every knob is in the editor-wide list, in the order made.
    EXPECT_EQ (allKnobs, expectedKnobs);

    // The delay's Sync and Ping buttons are members of the page, not of the module.
    const struct
    {
        juce::TextButton* button;
        const char* text;
        const char* tooltip;
        const char* id;
    } toggles[] = { { page->delaySync, "Sync", "Delay time follows the song tempo", "dly_sync" },
                    { page->delayPing, "Ping", "Ping-pong between left and right", "dly_pingpong" } };
    for (const auto& t : toggles)
    {
        EXPECT_EQ (t.button->getButtonText(), t.text);
        EXPECT_EQ (t.button->getTooltip(), t.tooltip);
        EXPECT_TRUE (t.button->getClickingTogglesState());
        // Both start on; switching one off reaches its parameter.
        EXPECT_EQ (raw (t.id), 1.0f);
        t.button->setToggleState (false, juce::sendNotificationSync);
        EXPECT_EQ (raw (t.id), 0.0f) << t.text;
    }

    // -1 means no effect is hovered.
    EXPECT_EQ (page->hoveredEffect, -1);
    // A page built apart from the fixture keeps its timer, at 33 ms, which the fixture's page had
    // stopped in SetUp.
    ui::FxPage fresh (processor, allKnobs);
    EXPECT_TRUE (fresh.isTimerRunning());
    EXPECT_EQ (fresh.getTimerInterval(), 33);
}

TEST_F (FxPageTest, LaysTheModulesOutInAThreeByFourGrid)
{
    // The rack takes 200 px; its list is inset 8 px at the sides and bottom and 38 px at the top
    // for the title.
    EXPECT_EQ (page->panels[(size_t) page->rackPanel].bounds, juce::Rectangle<int> (0, 0, 200, 520));
    EXPECT_EQ (page->rackList.getBounds(), juce::Rectangle<int> (8, 38, 184, 474));

    // Grid: distortion, fracture, chorus / flanger, phaser, hyper / freq shifter, resonator, delay /
    // reverb, eq, compressor; each 314 x 124 with 8 px between.
    for (size_t i = 0; i < 12; ++i)
    {
        const auto& m = page->modules[i];
        // The column step of 322 is a 314-px module plus an 8-px gap, and the row step of 132 is
        // 124 plus 8; the grid starts at x 208, 8 px right of the rack.
        const int ox = 322 * (int) (i % 3), oy = 132 * (int) (i / 3);
        EXPECT_EQ (page->panels[(size_t) m.panel].bounds, juce::Rectangle<int> (ox + 208, oy, 314, 124)) << i;
        // The power switch sits 8 px in from each module's left edge and 7 px down from its top.
        EXPECT_EQ (m.power->getBounds(), juce::Rectangle<int> (ox + 216, oy + 7, 24, 24)) << i;
    }
    // Reverb is module 9, column 0 and row 3, so x is 208 and y is 3 x 132 = 396.
    EXPECT_EQ (panel (FxType::reverb).getPosition(), juce::Point<int> (208, 396));
    // Delay is module 8, column 2 and row 2, so x is 644 + 208 = 852 and y is 2 x 132 = 264.
    EXPECT_EQ (panel (FxType::delay).getPosition(), juce::Point<int> (852, 264));

    struct Case
    {
        juce::Component* component;
        juce::Rectangle<int> bounds;
        const char* name;
    };
    // Combos end 8 px inside their panel's right edge: the fracture's second at 836 in a panel
    // ending at 844, the distortion's at 514 of 522, the delay's at 1158 of 1166; Sync and Ping
    // sit left of the delay's combo with 4-px gaps between.
    const Case cases[] = {
        // Two combos at the fracture's right edge, one at the others'.
        { module (FxType::fracture).firstCombo, { 708, 8, 62, 22 }, "fracture grid" },
        { module (FxType::fracture).secondCombo, { 774, 8, 62, 22 }, "fracture slice" },
        { module (FxType::distortion).firstCombo, { 422, 8, 92, 22 }, "distortion mode" },
        { module (FxType::delay).firstCombo, { 1066, 272, 92, 22 }, "delay division" },
        { page->delaySync, { 962, 272, 48, 22 }, "sync" },
        { page->delayPing, { 1014, 272, 48, 22 }, "ping" },
        // The distortion's knobs after its 92-px display, 64 wide, centred in the 210 px left.
        { module (FxType::distortion).knobs[0], { 315, 34, 64, 70 }, "drive" },
        { module (FxType::distortion).knobs[2], { 443, 34, 64, 70 }, "dist mix" },
        // The resonator's likewise: four of 52 in 210 px.
        { module (FxType::resonator).knobs[0], { 322 + 306 + 1, 298, 52, 70 }, "decay" },
        // Three or four knobs of 64 centred in 302 px.
        { module (FxType::chorus).knobs[0], { 644 + 214 + 55, 34, 64, 70 }, "chorus rate" },
        { module (FxType::eq).knobs[3], { 322 + 214 + 23 + 192, 430, 64, 70 }, "eq high" },
    };
    // Knob rows sit at oy + 34, in a 302-px area from the panel's x plus 6: the chorus starts at
    // 852 + 6 + (302 - 192) / 2 = 913, and the EQ's fourth knob at 530 + 6 + 23 + 3 x 64 = 751.
    for (const auto& c : cases)
        EXPECT_EQ (c.component->getBounds(), c.bounds) << c.name;

    // The reverb's six knobs are 50 wide from ox + 215.
    const auto& reverb = module (FxType::reverb).knobs;
    // Six knobs of 50 fill 300 of the 302 px, so they start 1 px in, at 208 + 6 + 1 = 215, and sit
    // at 396 + 34 = 430.
    for (size_t k = 0; k < reverb.size(); ++k)
        EXPECT_EQ (reverb[k]->getBounds(), juce::Rectangle<int> (215 + 50 * (int) k, 430, 50, 70)) << k;

    // A shorter page: knobs take the module height less 36, the fracture's 14 less for its dots.
    page->setSize (1168, 300);   // modules 69 high: knobs 33, the fracture's 19
    EXPECT_EQ (module (FxType::chorus).knobs[0]->getHeight(), 33);
    EXPECT_EQ (module (FxType::fracture).knobs[0]->getHeight(), 19);

    // A page too small for anything keeps every size at 0 or more.
    page->setSize (100, 10);
    for (const auto& m : page->modules)
        for (auto* knob : m.knobs)
            EXPECT_TRUE (knob->getWidth() >= 0 && knob->getHeight() >= 0);
    EXPECT_EQ (page->rackList.getHeight(), 0);
}

TEST (FxPageDistortionCurve, FollowsEachModeOfTheDistortion)
{
    // Curve index i maps to the input 2i / 60 - 1, so i 0, 30 and 60 are inputs -1, 0 and 1; mode
    // 4 is the crush.
    constexpr int n = Page::curvePoints;
    // Crush at full drive: eight levels per unit, nothing in between.
    std::set<float> crushed;
    for (int i = 0; i < n; ++i)
    {
        const float v = Page::distortionCurveValue (1.0f, 4, i);
        EXPECT_FLOAT_EQ (v * 8.0f, std::round (v * 8.0f)) << i;
        crushed.insert (v);
    }
    EXPECT_EQ (crushed.size(), 17u);   // -1 .. 1 in eighths
    // At no drive, 65536 levels: each value on that grid and within half a level of the input.
    for (int i = 0; i < n; ++i)
    {
        // Input at i on the same -1 to 1 scale; the crushed value may differ from it by at most
        // half of one 1/65536 step.
        const double a = 2.0 * i / 60.0 - 1.0;
        const double v = Page::distortionCurveValue (0.0f, 4, i);
        EXPECT_DOUBLE_EQ (v * 65536.0, std::round (v * 65536.0)) << i;
        EXPECT_LE (std::abs (v - a), 0.5 / 65536.0 + 1e-9) << i;
    }

    struct Case
    {
        float drive;
        int mode, i;
        double expected;
        const char* name;
    };
    // The level a hard clip at full drive flattens at, 1 / 2.2.
    const double makeUpFull = 1.0 / 2.2;
    // Modes by the case names: 0 soft, 1 hard clip, 2 fold, 3 tube, 5 rectify. Fold at drive 1 has
    // k = 10, and i 50 is input 2/3, giving sin(10 x 2/3 x pi/2) x 0.8. The tube's lower half at i
    // 15, input -0.5, gives tanh(-0.225) / 0.7. Rectify at i 0, input -1, gives tanh(1) x 1.6 -
    // 0.5.
    const Case cases[] = {
        { 1.0f, 1, 0, -makeUpFull, "hard clip flattens at the bottom" },
        { 1.0f, 1, 60, makeUpFull, "hard clip flattens at the top" },
        { 1.0f, 1, 31, makeUpFull, "hard clip already flat just above the middle" },
        { 1.0f, 1, 30, 0.0, "hard clip passes the middle" },
        { 0.0f, 0, 45, std::tanh (0.5), "soft at no drive is tanh" },
        { 0.5f, 0, 60, std::tanh (std::pow (10.0, 0.9)) / 1.6, "soft with make-up gain" },
        { 1.0f, 2, 50, std::sin (10.0 * (2.0 / 3.0) * juce::MathConstants<double>::halfPi) * 0.8, "fold with k = 9d + 1" },
        { 0.0f, 2, 60, 0.8, "fold at no drive is one sine quarter" },
        { 0.0f, 3, 15, std::tanh (-0.225) / 0.7, "tube's lower half" },
        { 0.0f, 3, 45, std::tanh (0.5), "tube's upper half" },
        { 0.0f, 5, 30, -0.5, "rectify at zero input" },
        { 0.0f, 5, 0, std::tanh (1.0) * 1.6 - 0.5, "rectify folds the negative half up" },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (Page::distortionCurveValue (c.drive, c.mode, c.i), c.expected, 1e-6) << c.name;

    // The points span the box: x from B.x + 5 over 76 px, y about the middle by 0.4 B.h per unit,
    // limited to 1.2.
    const juce::Rectangle<float> box (216.0f, 40.0f, 86.0f, 78.0f);
    // The box's middle is y 40 + 78 / 2 = 79, and one unit is 0.4 x 78 = 31.2 px, so input -1 at
    // drive 0 in hard clip lands at 221, 110.2, with y growing downward.
    EXPECT_EQ (Page::distortionCurvePoint (box, 0.0f, 1, 0), juce::Point<float> (221.0f, 79.0f + 0.4f * 78.0f));
    EXPECT_EQ (Page::distortionCurvePoint (box, 0.0f, 1, 60), juce::Point<float> (297.0f, 79.0f - 0.4f * 78.0f));
    EXPECT_EQ (Page::distortionCurvePoint (box, 0.0f, 1, 30), juce::Point<float> (259.0f, 79.0f));
    // Fold at no drive stays within plus and minus 0.8, so every one of its points lies inside the
    // box.
    for (int i = 0; i < n; ++i)
        EXPECT_TRUE (box.contains (Page::distortionCurvePoint (box, 0.0f, 2, i))) << i;
    // The display box is the module panel inset 8 px from the left and 40 px from the top, 86 px
    // wide and 46 px shorter than the panel: 208 + 8 = 216 and 124 - 46 = 78.
    EXPECT_EQ (Page::displayBox ({ 208, 0, 314, 124 }), box);
}

TEST (FxPageResonatorText, NamesTheFourNewestSoundingNotes)
{
    const int notes[8] = { 64, 62, 60, 59, 57, 55, 53, 52 };
    // With 60 named C4, 64 is E4; only the first four entries are named, even when the count is
    // five.
    EXPECT_EQ (Page::resonatorNoteNames (notes, 5), juce::StringArray ({ "E4", "D4", "C4", "B3" }));
    EXPECT_EQ (Page::resonatorNoteNames (notes, 2), juce::StringArray ({ "E4", "D4" }));
    EXPECT_TRUE (Page::resonatorNoteNames (notes, 0).isEmpty());
    // A count of 0 or below gives no names; a count far past the array's length still gives only
    // four.
    EXPECT_TRUE (Page::resonatorNoteNames (notes, -3).isEmpty());
    EXPECT_EQ (Page::resonatorNoteNames (notes, 1000).size(), 4);
}

// Hover is driven through the rack list's own mouse handlers, with positions in the list's
// coordinates.
TEST_F (FxPageTest, HoveringARackRowOutlinesThatEffectsModule)
{
    const auto plain = uitest::paintComponent (*page);
    // The reverb (module 9, column 0, row 3) sits in rack row 9 of the starting order.
    page->rackList.mouseMove (uitest::mouseEvent (page->rackList, { 90.0f, 9 * 39 + 19.0f }, {}, { 90.0f, 9 * 39 + 19.0f }));
    EXPECT_EQ (page->hoveredEffect, (int) FxType::reverb);
    const auto outlined = uitest::paintComponent (*page);

    // The ring 2 px outside the reverb panel (208, 396, 314, 124) is cyan; the EQ's is not.
    const juce::Rectangle<int> reverbTop (260, 392, 200, 4), eqTop (580, 392, 200, 4);
    // The brightest pixel in the 4-px strip just above the reverb panel; high blue and green with
    // low red is the cyan ring.
    const auto ring = uitest::brightestIn (outlined, reverbTop);
    EXPECT_GT (ring.getBlue(), 150);
    EXPECT_GT (ring.getGreen(), 120);
    EXPECT_LT (ring.getRed(), 110);
    // More than 300 pixels of that strip change once the ring is drawn; the strip above the EQ,
    // which starts at x 530, must not change at all.
    EXPECT_GT (uitest::differingPixels (plain.getClippedImage (reverbTop), outlined.getClippedImage (reverbTop), 8), 300);
    EXPECT_EQ (uitest::differingPixels (plain.getClippedImage (eqTop), outlined.getClippedImage (eqTop), 8), 0);

    // Leaving the list takes it away.
    page->rackList.mouseExit (uitest::mouseEvent (page->rackList, { 90.0f, 600.0f }, {}, { 90.0f, 600.0f }));
    EXPECT_EQ (page->hoveredEffect, -1);
    // Once the hover ends, the page must paint exactly as it did before the hover.
    EXPECT_TRUE (uitest::imagesMatch (plain, uitest::paintComponent (*page), 0));

    // After a reorder the same row names another effect, outlined wherever it sits.
    const int order[numFxTypes] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 10, 9 };
    processor.setFxOrder (order);
    page->rackList.mouseMove (uitest::mouseEvent (page->rackList, { 90.0f, 9 * 39 + 19.0f }, {}, { 90.0f, 9 * 39 + 19.0f }));
    EXPECT_EQ (page->hoveredEffect, (int) FxType::compressor);
}

TEST_F (FxPageTest, FractureDotsFollowTheStepOnlyWhileTheFractureIsOn)
{
    // Fracture panel (530, 0, 314, 124): dot j at x = (j + 0.5) x 274 / 16 + 550, y 114.
    const auto dotArea = [] (int j) { return juce::Rectangle<int> (8, 8).withCentre ({ (int) std::lround ((j + 0.5) * 274.0 / 16.0 + 550.0), 114 }); };
    auto& fracture = processor.engine.fx.fracture;
    fracture.step = 5;
    // Engine state alone lights nothing: while frc_on is still off, the dots stay dark even though
    // a step is active.
    fracture.active = true;

    // The tick must run before painting, because the painted dots follow the state read on the
    // last tick.
    page->timerCallback();
    const auto off = uitest::paintComponent (*page);
    for (const int j : { 0, 5, 15 })
        EXPECT_LT (uitest::brightestIn (off, dotArea (j)).getBrightness(), 0.5f) << j;

    set ("frc_on", 1.0f);
    page->timerCallback();
    const auto active = uitest::paintComponent (*page);
    // While active, the current step's dot is magenta and the other dots stay dark.
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (active, dotArea (5), ui::Palette::magenta), ui::Palette::magenta, 40));
    EXPECT_LT (uitest::brightestIn (active, dotArea (9)).getBrightness(), 0.5f);

    fracture.active = false;
    fracture.step = 9;
    page->timerCallback();
    const auto waiting = uitest::paintComponent (*page);
    // When not active, the step's dot turns cyan, and the earlier step's dot no longer shows
    // magenta.
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (waiting, dotArea (9), ui::Palette::cyan), ui::Palette::cyan, 40));
    EXPECT_GT (uitest::channelDistance (uitest::closestIn (waiting, dotArea (5), ui::Palette::magenta), ui::Palette::magenta), 150);
}

TEST_F (FxPageTest, ResonatorShowsTheSoundingNotesOrAsksForThem)
{
    // Resonator panel (530, 264, 314, 124): box (538, 304, 86, 78), lines of 17.5 px from y 308.
    const auto box = juce::Rectangle<int> (538, 304, 86, 78);
    page->timerCallback();
    const auto silent = uitest::paintComponent (*page);
    // With no notes, dim text sits in the middle of the box and nothing in the box is magenta.
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (silent, box.withSizeKeepingCentre (60, 10), ui::Palette::textDim), ui::Palette::textDim, 30));
    EXPECT_GT (uitest::channelDistance (uitest::closestIn (silent, box, ui::Palette::magenta), ui::Palette::magenta), 100);

    set ("res_on", 1.0f);
    // Five notes, one more than the four lines that are shown.
    sound ({ 64, 62, 60, 59, 57 });
    page->timerCallback();
    const auto playing = uitest::paintComponent (*page);
    for (int k = 0; k < 4; ++k)
    {
        // Line k starts at y 308 + k x 17.5, truncated, plus 3: that is 311, 328, 346 and 363.
        const juce::Rectangle<int> line (544, 308 + (int) (k * 17.5f) + 3, 20, 11);
        EXPECT_TRUE (uitest::colourNear (uitest::closestIn (playing, line, ui::Palette::magenta), ui::Palette::magenta, 60)) << k;
    }
    // Four lines only; nothing right of the names' short width.
    EXPECT_GT (uitest::channelDistance (uitest::closestIn (playing, { 580, 310, 40, 68 }, ui::Palette::magenta), ui::Palette::magenta), 150);
    EXPECT_FALSE (uitest::imagesMatch (silent.getClippedImage (box), playing.getClippedImage (box), 8));
}

TEST_F (FxPageTest, DistortionCurveGlowsWithTheOutputWhileOn)
{
    const auto box = juce::Rectangle<int> (216, 40, 86, 78);
    page->timerCallback();
    const auto off = uitest::paintComponent (*page);
    // Switched off, the curve is drawn in dim text with no magenta.
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (off, box, ui::Palette::textDim), ui::Palette::textDim, 20));
    EXPECT_GT (uitest::channelDistance (uitest::closestIn (off, box, ui::Palette::magenta), ui::Palette::magenta), 100);

    set ("dist_on", 1.0f);
    page->timerCallback();
    const auto quiet = uitest::paintComponent (*page);
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (quiet, box, ui::Palette::magenta), ui::Palette::magenta, 60));
    // The glow is 0.6 with no output and must reach 1.4 at a peak of 0.7.
    EXPECT_FLOAT_EQ (page->getShownState().glow, 0.6f);

    processor.outputPeak[0] = 0.7f;
    page->timerCallback();
    EXPECT_FLOAT_EQ (page->getShownState().glow, 1.4f);
    const auto loud = uitest::paintComponent (*page);
    EXPECT_GT (uitest::differingPixels (quiet.getClippedImage (box), loud.getClippedImage (box), 6), 50);
}

TEST_F (FxPageTest, TimerRepaintsOnlyTheLiveAreasThatChanged)
{
    // The distortion and resonator regions are whole panels; the fracture's is only the panel's
    // bottom 20 px, y 104 to 124, where the dots sit.
    const auto regions = page->animatedRegions();
    EXPECT_EQ (regions.distortion, juce::Rectangle<int> (208, 0, 314, 124));
    EXPECT_EQ (regions.fracture, juce::Rectangle<int> (530, 104, 314, 20));
    EXPECT_EQ (regions.resonator, juce::Rectangle<int> (530, 264, 314, 124));

    page->timerCallback();
    // The counter is attached after a first tick, so that tick's repaints are not counted.
    auto& repaints = uitest::RepaintCounter::attachTo (*page);
    // Only the tick's own repaints: a power switch repaints itself when its parameter changes.
    const auto tick = [&] (auto change)
    {
        change();
        repaints.reset();
        page->timerCallback();
        return repaints.partialArea;
    };
    const juce::Rectangle<int> none;
    EXPECT_EQ (tick ([] {}), none);
    // The output level matters only while the distortion glows.
    EXPECT_EQ (tick ([&] { processor.outputPeak[0] = 0.3f; }), none);
    // Switching the distortion on repaints its whole panel.
    EXPECT_EQ (tick ([&] { set ("dist_on", 1.0f); }), regions.distortion);
    EXPECT_EQ (tick ([&] { processor.outputPeak[0] = 0.1f; }), regions.distortion);
    EXPECT_EQ (tick ([&] { set ("dist_mode", 3.0f); }), regions.distortion);
    // The step matters only while the fracture is on.
    EXPECT_EQ (tick ([&] { processor.engine.fx.fracture.step = 7; }), none);
    EXPECT_EQ (tick ([&] { set ("frc_on", 1.0f); }), regions.fracture);
    EXPECT_EQ (tick ([&] { processor.engine.fx.fracture.step = 8; }), regions.fracture);
    EXPECT_EQ (tick ([&] { processor.engine.fx.fracture.active = true; }), regions.fracture);
    // A first sounding note changes the resonator's text, so its panel repaints.
    EXPECT_EQ (tick ([&] { sound ({ 60 }); }), regions.resonator);
    EXPECT_EQ (tick ([&] { sound ({ 60, 48, 50, 52, 53 }); }), regions.resonator);
    EXPECT_EQ (tick ([&] { processor.soundingNotes[4] = 70; }), none);   // the fifth note is not shown
    // No tick in the sequence repaints the whole page.
    EXPECT_EQ (repaints.wholeCount, 0);

    // Hovering repaints the two rings, not the page.
    repaints.reset();
    page->setHoveredEffect ((int) FxType::eq);
    page->setHoveredEffect ((int) FxType::chorus);
    EXPECT_EQ (repaints.wholeCount, 0);
    // Each hover change repaints its module's panel grown by 4 px on each side, which covers the
    // ring drawn 2 px outside, clipped to the page.
    EXPECT_EQ (repaints.partialArea,
              panel (FxType::eq).expanded (4).getUnion (panel (FxType::chorus).expanded (4)).getIntersection (page->getLocalBounds()));

    // Once the state is unchanged, a tick must allocate nothing on this thread.
    const auto before = allocationsOnThisThread();
    page->timerCallback();
    EXPECT_EQ (allocationsOnThisThread(), before);
    uitest::RepaintCounter::detach (*page);
}

// The page with every display alive: the distortion glowing, the fracture repeating, the
// resonator following a chord, a few effects on and the reverb outlined from the rack.
TEST_F (FxPageTest, ScreenshotsOfThePageWithItsLiveDisplays)
{
    // Seven effects are switched on, so several modules show their lit state.
    for (const char* id : { "dist_on", "frc_on", "cho_on", "res_on", "dly_on", "rev_on", "cmp_on" })
        set (id, 1.0f);
    set ("dist_mode", 2.0f);
    set ("dist_drive", 0.35f);
    processor.outputPeak[0] = 0.4f;
    processor.engine.fx.fracture.step = 6;
    processor.engine.fx.fracture.active = true;
    sound ({ 64, 60, 55, 48, 43 });
    // Moves effect 7, the resonator, to rack position 1.
    const int order[numFxTypes] = { 0, 7, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11 };
    processor.setFxOrder (order);
    // The rack list's tick picks up the new order, and the page's tick picks up the live displays.
    page->rackList.timerCallback();
    page->timerCallback();
    // Set last, so the reverb's outline appears in both screenshots.
    page->setHoveredEffect ((int) FxType::reverb);

    for (const float scale : { 1.0f, 2.0f })
    {
        const auto image = uitest::paintComponent (*page, scale);
        EXPECT_TRUE (uitest::saveScreenshot (image, "fx_page_live_" + juce::String ((int) scale) + "x").existsAsFile());
    }
}
} // namespace
