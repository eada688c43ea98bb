/*
 * Tests one LFO tab, built with index 2 and labelled "LFO 3" in the fixture's comment, inside a
 * 300 by 100 host, with a ModDragOverlay over the whole host. The fixture records every index the
 * tab reports through onSelect, and the tests compare that vector with what each gesture should
 * select. Synthetic mouse sequences press, drag and release on the tab. Other tests read the
 * overlay's dragSource and highlightSource to see what a drag or a hover publishes. Painting tests
 * sample fixed pixels of the rendered tab against blends of palette colours.
 */
#include "core/ModSource.h"
#include "ui/controls/ModDragOverlay.h"
#include "ui/look/Palette.h"
#include "ui/pages/LfoTab.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Tab "LFO 3" in a host with the drag overlay on top.
struct LfoTabTest : ::testing::Test
{
    juce::Component host;
    // The tests expect this tab, built with index 2, to publish modLfo3 to the overlay.
    ui::LfoTab tab { 2 };
    ui::ModDragOverlay overlay;
    // Indices passed to onSelect, in call order; each case clears it before its gesture.
    std::vector<int> selections;

    void SetUp() override
    {
        host.setBounds (0, 0, 300, 100);
        host.setVisible (true);
        tab.setBounds (20, 20, 56, 22);
        tab.onSelect = [this] (int i) { selections.push_back (i); };
        host.addAndMakeVisible (tab);
        // Added after the tab, so the overlay sits above it in the host's z-order and covers all
        // of its bounds.
        overlay.setBounds (host.getLocalBounds());
        host.addAndMakeVisible (overlay);
    }
};

TEST_F (LfoTabTest, CarriesItsTooltipAndTheDragCursor)
{
    EXPECT_EQ (tab.index, 2);
    EXPECT_FALSE (tab.selected);
    EXPECT_EQ (tab.getTooltip(), "Click to edit. Drag onto any knob to modulate it.");
    EXPECT_EQ (tab.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::DraggingHandCursor));
}

TEST_F (LfoTabTest, SelectsOnAReleaseThatMovedLessThanFourPixels)
{
    struct Case
    {
        juce::Point<float> to;
        bool selects;
    };
    // Positions are in the tab's local coordinates; (28, 11) lies inside its 56 by 22 bounds.
    const juce::Point<float> from (28.0f, 11.0f);
    // Movements of 0, 3, about 3.39, about 3.54, 4 and about 126.5 pixels. As the notes show, the
    // distance is rounded before the test, so only a rounded distance under 4 selects.
    const Case cases[] = {
        { from, true },
        { from + juce::Point<float> (3.0f, 0.0f), true },
        { from + juce::Point<float> (2.4f, 2.4f), true },    // 3.39 rounds to 3
        { from + juce::Point<float> (2.5f, 2.5f), false },   // 3.54 rounds to 4
        { from + juce::Point<float> (0.0f, -4.0f), false },
        { from + juce::Point<float> (120.0f, 40.0f), false },
    };
    for (const auto& c : cases)
    {
        selections.clear();
        uitest::MouseSequence mouse (tab);
        mouse.drag (from, c.to, uitest::buttons::left, 1);
        // A short release reports index 2 exactly once, and a longer one reports nothing.
        EXPECT_EQ (selections, c.selects ? std::vector<int> { 2 } : std::vector<int> {}) << c.to.toString();
        // After every release, short or long, the overlay holds no drag source.
        EXPECT_EQ (overlay.dragSource, 0);
    }
}

TEST_F (LfoTabTest, ADragCarriesTheLfoAndHoverHighlightsIt)
{
    uitest::MouseSequence mouse (tab);
    mouse.down ({ 28.0f, 11.0f });
    // A 20 pixel move crosses the threshold, so the overlay carries the LFO while the button is
    // held.
    mouse.dragTo ({ 28.0f, 31.0f });
    EXPECT_EQ (overlay.dragSource, modLfo3);
    mouse.up();
    EXPECT_EQ (overlay.dragSource, 0);

    // The same synthetic event is used for enter and exit, because the position doesn't matter to
    // hover.
    const auto at = uitest::mouseEvent (tab, { 5.0f, 5.0f }, {}, { 5.0f, 5.0f });
    tab.mouseEnter (at);
    EXPECT_TRUE (tab.isHovered());
    EXPECT_EQ (overlay.highlightSource, modLfo3);
    tab.mouseExit (at);
    EXPECT_FALSE (tab.isHovered());
    EXPECT_EQ (overlay.highlightSource, 0);
}

TEST_F (LfoTabTest, SelectedHoveredAndIdleFillsGetStrongerAndTheSelectedTextIsWhite)
{
    // A pixel inside the box, clear of the outline and the text.
    const auto fillOf = [this] { return uitest::paintComponent (tab).getPixelAt (8, 5); };
    const auto idle = fillOf();
    const auto enter = uitest::mouseEvent (tab, { 5.0f, 5.0f }, {}, { 5.0f, 5.0f });
    tab.mouseEnter (enter);
    const auto hovered = fillOf();
    tab.mouseExit (enter);
    // The mouse leaves before selecting, so the selected image carries no hover blend.
    tab.setSelected (true);
    const auto selectedImage = uitest::paintComponent (tab);

    const auto bg = ui::Palette::background;
    // The fill is the background moved toward magenta by 0.06 when idle, 0.14 when hovered and 0.3
    // when selected, each within 3.
    EXPECT_TRUE (uitest::colourNear (idle, bg.interpolatedWith (ui::Palette::magenta, 0.06f), 3));
    EXPECT_TRUE (uitest::colourNear (hovered, bg.interpolatedWith (ui::Palette::magenta, 0.14f), 3));
    EXPECT_TRUE (uitest::colourNear (selectedImage.getPixelAt (8, 5), bg.interpolatedWith (ui::Palette::magenta, 0.3f), 3));
    // The label is checked by its brightest pixel in the text area, with a loose tolerance of 40
    // for anti-aliased glyphs: white while selected, Palette::text after deselecting.
    EXPECT_TRUE (uitest::colourNear (uitest::brightestIn (selectedImage, { 12, 4, 32, 14 }), juce::Colours::white, 40));
    tab.setSelected (false);
    EXPECT_TRUE (uitest::colourNear (uitest::brightestIn (uitest::paintComponent (tab), { 12, 4, 32, 14 }), ui::Palette::text, 40));
}
} // namespace
