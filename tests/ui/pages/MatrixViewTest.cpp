/*
 * Tests the modulation matrix view on its own at 1168 by 520, and once inside the main view where
 * Undo exists. The fixture builds the view on the processor fixture's tree. That fixture's route,
 * set and slotValue write and read the three parameters of each slot: source, destination and
 * amount. The tests check that each row's combos, amount slider and CLR button mirror those values
 * and write them back. Layout tests check the integer grid of two columns of 16 rows at several
 * sizes. Paint tests look in each row's number area for the source's colour.
 */
#include "core/ModSource.h"
#include "ui/look/NeonLookAndFeel.h"
#include "ui/look/Palette.h"
#include "ui/look/SliderProperties.h"
#include "ui/look/SourceStyle.h"
#include "ui/pages/MatrixView.h"
#include "tests/ui/shell/MainViewFixture.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/GestureCounter.h"
#include "tests/ui/support/MessagePump.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/Screenshots.h"
#include "tests/ui/support/SyntheticMouse.h"

#include <memory>

namespace
{
// The matrix page alone at the main view's page size.
struct MatrixViewTest : uitest::ProcessorFixture
{
    ui::NeonLookAndFeel lookAndFeel;
    // TearDown resets it, so the view goes while the tree it was built on still exists.
    std::unique_ptr<ui::MatrixView> matrix;

    void SetUp() override
    {
        matrix = std::make_unique<ui::MatrixView> (tree);
        // lookAndFeel is declared before matrix, so it is destroyed after the view that points to
        // it.
        matrix->setLookAndFeel (&lookAndFeel);
        matrix->setBounds (0, 0, 1168, 520);
        matrix->setVisible (true);
    }

    void TearDown() override { matrix.reset(); }

    // The colour of slot s's two-digit number.
    juce::Colour numberColour (const juce::Image& image, int slot, juce::Colour expected)
    {
        // The area is an 18 pixel strip, 6 pixels into the row and inset 4 at top and bottom. The
        // pixel closest to the expected colour is returned, so a near match means the number was
        // drawn in that colour.
        const auto row = matrix->rowBounds (slot);
        return uitest::closestIn (image, { row.getX() + 6, row.getY() + 4, 18, row.getHeight() - 8 }, expected);
    }
};

TEST_F (MatrixViewTest, EveryRowOffersAllSourcesAndDestinations)
{
    for (int s = 0; s < ui::MatrixView::numSlots; ++s)
    {
        auto& row = matrix->getRow (s);
        // 22 sources and 99 destinations. Item 0 is included, and it carries sourceLongName (0),
        // so a combo index equals the source number.
        EXPECT_EQ (row.source.getNumItems(), 22) << s;
        EXPECT_EQ (row.destination.getNumItems(), 99) << s;
        EXPECT_EQ (row.clear.getButtonText(), "CLR") << s;
        EXPECT_EQ (row.amount.getSliderStyle(), juce::Slider::LinearHorizontal) << s;
        EXPECT_EQ (row.amount.getTextBoxPosition(), juce::Slider::NoTextBox) << s;
        EXPECT_TRUE ((bool) row.amount.getProperties()[ui::bipolarProperty()]) << s;
        EXPECT_EQ (row.amount.getMinimum(), -1.0) << s;
        EXPECT_EQ (row.amount.getMaximum(), 1.0) << s;
    }
    auto& row = matrix->getRow (0);
    EXPECT_EQ (row.source.getItemText (0), ui::sourceLongName (0));
    EXPECT_EQ (row.source.getItemText (modLfo1), ui::sourceLongName (modLfo1));
    // Item IDs are index plus one, because a JUCE ComboBox reserves ID 0 for no selection.
    EXPECT_EQ (row.source.getItemId (21), 22);
    EXPECT_EQ (row.destination.getItemId (98), 99);
}

TEST_F (MatrixViewTest, TheControlsFollowAndDriveTheirSlot)
{
    // Routing from outside the view must move the row's three controls with no user action.
    route (7, modEnv3, "flt_reso", -0.4f);
    auto& row = matrix->getRow (7);
    EXPECT_EQ (row.source.getSelectedItemIndex(), modEnv3);
    // destinationChoice turns the parameter's index into the combo position that the view shows.
    EXPECT_EQ (row.destination.getSelectedItemIndex(), destinationChoice (indexOf ("flt_reso")));
    EXPECT_NEAR (row.amount.getValue(), -0.4, 1e-6);

    // Synchronous notification, so the slot parameter is written before the next line reads it.
    row.source.setSelectedItemIndex (modMacro4, juce::sendNotificationSync);
    EXPECT_EQ (slotValue (7, ParamIndex::modSrc), (float) modMacro4);
    row.destination.setSelectedItemIndex (3, juce::sendNotificationSync);
    EXPECT_EQ (slotValue (7, ParamIndex::modDst), 3.0f);

    // A double-click puts the amount back to 0.
    uitest::MouseSequence mouse (row.amount);
    // The double-click lands inside the slider's 140 by 19 bounds.
    mouse.doubleClick ({ 120.0f, 9.0f });
    EXPECT_EQ (slotValue (7, ParamIndex::modAmt), 0.0f);
}

TEST_F (MatrixViewTest, RowsFollowTheIntegerLayoutAtThePageSize)
{
    // At 1168 by 520 the column width is (1168 - 40) / 2 = 564 and the row height is (520 - 46) /
    // 16 = 29.6, truncated to 29. The second column starts at 14 + 564 + 12 = 590.
    EXPECT_EQ (matrix->rowBounds (0), juce::Rectangle<int> (14, 38, 564, 29));
    EXPECT_EQ (matrix->rowBounds (15), juce::Rectangle<int> (14, 38 + 15 * 29, 564, 29));
    EXPECT_EQ (matrix->rowBounds (16), juce::Rectangle<int> (590, 38, 564, 29));
    EXPECT_EQ (matrix->rowBounds (31), juce::Rectangle<int> (590, 38 + 15 * 29, 564, 29));

    auto& row0 = matrix->getRow (0);
    // Inside a row, the source starts 32 pixels in, and CLR ends flush with the row's right edge:
    // 538 + 40 = 14 + 564.
    EXPECT_EQ (row0.source.getBounds(), juce::Rectangle<int> (46, 41, 120, 22));
    EXPECT_EQ (row0.destination.getBounds(), juce::Rectangle<int> (186, 41, 196, 22));
    EXPECT_EQ (row0.amount.getBounds(), juce::Rectangle<int> (394, 42, 140, 19));
    EXPECT_EQ (row0.clear.getBounds(), juce::Rectangle<int> (538, 41, 40, 20));
    auto& row16 = matrix->getRow (16);
    EXPECT_EQ (row16.source.getX(), 590 + 32);
    EXPECT_EQ (row16.clear.getBounds(), juce::Rectangle<int> (590 + 524, 41, 40, 20));

    // Two columns of 16 at any size; parts never overlap and sizes never go below 0.
    struct Size
    {
        int w, h;
    };
    // For 900 by 400: cw = 430 and rh = 22, so slot 17 is at (14 + 442, 38 + 22). For 0 by 0,
    // integer division truncates toward zero, giving cw = -20 and rh = -2.
    for (const auto size : { Size { 900, 400 }, Size { 1600, 900 }, Size { 300, 60 }, Size { 0, 0 } })
    {
        matrix->setSize (size.w, size.h);
        const int cw = (size.w - 40) / 2, rh = (size.h - 46) / 16;
        for (int s = 0; s < 32; ++s)
        {
            EXPECT_EQ (matrix->rowBounds (s), juce::Rectangle<int> (14 + (s / 16) * (cw + 12), 38 + rh * (s % 16), cw, rh));
            auto& row = matrix->getRow (s);
            EXPECT_GE (row.amount.getWidth(), 0);
            EXPECT_GE (row.amount.getHeight(), 0);
            // Order checks run only at full width or wider; narrower sizes need only a
            // non-negative amount slider.
            if (cw >= 564)
            {
                EXPECT_LE (row.source.getRight(), row.destination.getX());
                EXPECT_LE (row.destination.getRight(), row.amount.getX());
                EXPECT_LE (row.amount.getRight(), row.clear.getX());
            }
        }
    }
}

TEST_F (MatrixViewTest, RowNumbersTakeTheSourceColourOnlyWhenTheSlotIsRouted)
{
    route (0, modLfo2, "osc_a_pos", 0.5f);
    route (1, modEnv1, "flt_cutoff", 0.5f);
    route (17, modMacro1, "dly_mix", 0.5f);
    // Each slot has three parameters, so slot 2's source is modSlot1 + 6 + modSrc. Slot 2 has a
    // source but no destination, so its number must stay dim.
    set (ParamIndex::modSlot1 + 3 * 2 + ParamIndex::modSrc, (float) modLfo3);   // a source without a destination
    const auto image = uitest::paintComponent (*matrix);
    // LFO sources expect magenta, envelopes lime and macros violet.
    EXPECT_TRUE (uitest::colourNear (numberColour (image, 0, ui::Palette::magenta), ui::Palette::magenta, 30));
    EXPECT_TRUE (uitest::colourNear (numberColour (image, 1, ui::Palette::lime), ui::Palette::lime, 30));
    EXPECT_TRUE (uitest::colourNear (numberColour (image, 17, ui::Palette::violet), ui::Palette::violet, 30));
    for (const int s : { 2, 3, 16, 31 })
    {
        EXPECT_TRUE (uitest::colourNear (numberColour (image, s, ui::Palette::textDim), ui::Palette::textDim, 20)) << s;
        // A dim-looking pixel alone could be an edge blend, so unrouted numbers must also have no
        // pixel within 80 of magenta.
        EXPECT_FALSE (uitest::colourNear (numberColour (image, s, ui::Palette::magenta), ui::Palette::magenta, 80)) << s;
    }
    // The title in text colour, the subtitle dim at the right.
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, { 18, 10, 120, 20 }, ui::Palette::text), ui::Palette::text, 30));
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, { 1000, 10, 150, 20 }, ui::Palette::textDim), ui::Palette::textDim, 20));
}

TEST_F (MatrixViewTest, ScreenshotsWithRoutes)
{
    route (0, modLfo1, "osc_a_pos", 0.35f);
    route (1, modEnv2, "flt_cutoff", -0.6f);
    route (2, modMacro1, "dly_mix", 0.8f);
    route (3, modVelocity, "osc_a_level", 0.25f);
    route (16, modModWheel, "flt_reso", 1.0f);
    route (17, modLfo8, "rev_mix", -0.2f);
    // Both 1x and 2x images are saved, named by the truncated scale.
    for (const float scale : { 1.0f, 2.0f })
        EXPECT_TRUE (uitest::saveScreenshot (uitest::paintComponent (*matrix, scale), "matrix_routes_" + juce::String ((int) scale) + "x").existsAsFile());
}

// In the main view, where Undo lives: CLR is one step, and the number turns dim.
struct MatrixInMainView : uitest::MainViewFixture
{
};

TEST_F (MatrixInMainView, ClearIsOneUndoStepThatTurnsTheNumberDim)
{
    view->showPage (4);
    route (5, modLfo4, "flt_cutoff", 0.6f);
    // The later undo is expected to revert CLR alone, which relies on this call closing the
    // routing step first.
    view->timerCallback();   // the route is its own step

    auto& matrix = view->getMatrixView();
    const auto numberArea = [&] { const auto r = matrix.rowBounds (5); return juce::Rectangle<int> (r.getX() + 6, r.getY() + 4, 18, r.getHeight() - 8); };
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (uitest::paintComponent (matrix), numberArea(), ui::Palette::magenta), ui::Palette::magenta, 30));

    uitest::GestureCounter gestures (processor);
    matrix.getRow (5).clear.triggerClick();
    // Messages are pumped so any queued parameter updates land before the gestures and values are
    // checked.
    uitest::pumpMessages (20);
    const int base = ParamIndex::modSlot1 + 3 * 5;
    // CLR touches the three fields in the order source, destination, amount.
    EXPECT_EQ (gestures.changeOrder(), (std::vector<int> { base + ParamIndex::modSrc, base + ParamIndex::modDst, base + ParamIndex::modAmt }));
    for (const int field : { ParamIndex::modSrc, ParamIndex::modDst, ParamIndex::modAmt })
        EXPECT_EQ (slotValue (5, field), 0.0f) << field;
    const auto cleared = uitest::paintComponent (matrix);
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (cleared, numberArea(), ui::Palette::textDim), ui::Palette::textDim, 20));
    EXPECT_FALSE (uitest::colourNear (uitest::closestIn (cleared, numberArea(), ui::Palette::magenta), ui::Palette::magenta, 80));

    // This call closes the CLR step before undo, in the same way as the routing step earlier.
    view->timerCallback();
    // One undo brings back all three fields, so CLR was recorded as a single step.
    view->undo();
    EXPECT_EQ (slotValue (5, ParamIndex::modSrc), (float) modLfo4);
    EXPECT_EQ (slotValue (5, ParamIndex::modDst), (float) destinationChoice (indexOf ("flt_cutoff")));
    EXPECT_NEAR (slotValue (5, ParamIndex::modAmt), 0.6f, 1e-6f);
}
} // namespace
