#include "app/WindowLimits.h"

#include <gtest/gtest.h>

namespace
{
// The instrument's editor (900 x 630 to 2400 x 1680, 10:7) in the window's frame: a 26-px title
// bar and 4-px borders.
app::WindowLimits editorLimits()
{
    return { { 900, 630, 2400, 1680, 1200.0 / 840.0 }, juce::BorderSize<int> (30, 4, 4, 4) };
}

const juce::Rectangle<int> fullHd { 0, 0, 1920, 1200 };
const juce::Rectangle<int> withPanel { 0, 32, 1920, 1168 };   // a panel along the top
const juce::Rectangle<int> large { 0, 0, 2560, 1800 };

// Whether a window holds the editor at a size the editor takes: its height follows its width.
bool holdsTheEditor (juce::Rectangle<int> window)
{
    const int width = window.getWidth() - 8, height = window.getHeight() - 34;
    return height == juce::roundToInt (width * 840.0 / 1200.0) && width >= 900 && width <= 2400;
}
} // namespace

TEST (WindowLimits, PublishesTheEditorsLimitsThroughTheFrameAndTheWorkArea)
{
    const auto limits = editorLimits();
    EXPECT_EQ (limits.minimumWindow(), juce::Rectangle<int> (908, 664));
    EXPECT_EQ (limits.maximumWindow (large), juce::Rectangle<int> (2408, 1714));
    EXPECT_EQ (limits.maximumWindow (fullHd), juce::Rectangle<int> (1674, 1200));
    EXPECT_EQ (limits.maximumWindow (withPanel), juce::Rectangle<int> (1628, 1168));
    EXPECT_EQ (limits.maximumWindow ({ 0, 0, 800, 600 }), limits.minimumWindow()) << "the minimum wins on a small screen";
    EXPECT_EQ (limits.aspectRatio(), juce::Point<int> (10, 7));
}

TEST (WindowLimits, OutsideResizesGiveTheNearestSizeTheScreenHolds)
{
    const auto limits = editorLimits();
    struct Case
    {
        juce::Rectangle<int> requested, area, expected;
    };
    const Case cases[] = {
        // Far too wide or too tall for 10:7: the largest editor inside the request, at least the minimum.
        { { 0, 0, 2500, 600 }, fullHd, { 0, 0, 908, 664 } },
        { { 0, 0, 708, 1834 }, fullHd, { 0, 0, 908, 664 } },
        { { 10, 10, 500, 300 }, fullHd, { 10, 10, 908, 664 } },
        // Larger than the work area: its largest window, inside it.
        { { 0, 0, 2500, 1800 }, withPanel, { 0, 32, 1628, 1168 } },
        // A restored 1500 x 1050 editor 6 px past the bottom of the screen moves up.
        { { 200, 122, 1508, 1084 }, fullHd, { 200, 116, 1508, 1084 } },
        // An allowed size where it fits stays as it is.
        { { 100, 100, 1208, 874 }, fullHd, { 100, 100, 1208, 874 } },
        // On a screen smaller than the minimum: the minimum at the screen's top left.
        { { 300, 300, 1000, 800 }, { 0, 0, 800, 600 }, { 0, 0, 908, 664 } },
    };
    for (const auto& c : cases)
    {
        const auto fitted = limits.fit (c.requested, c.area);
        EXPECT_EQ (fitted, c.expected) << c.requested.toString() << " in " << c.area.toString();
        EXPECT_TRUE (holdsTheEditor (fitted)) << fitted.toString();
    }
}

TEST (WindowLimits, EverySizeFitsOnceAndHoldsTheEditor)
{
    const auto limits = editorLimits();
    for (int width = 300; width <= 3000; width += 37)
        for (int height = 200; height <= 2000; height += 41)
        {
            const juce::Rectangle<int> requested (50, 40, width, height);
            const auto fitted = limits.fit (requested, withPanel);
            ASSERT_TRUE (holdsTheEditor (fitted)) << requested.toString() << " -> " << fitted.toString();
            ASSERT_TRUE (withPanel.contains (fitted)) << requested.toString() << " -> " << fitted.toString();
            ASSERT_EQ (limits.fit (fitted, withPanel), fitted) << "fitting twice changes nothing";
        }
}

TEST (WindowLimits, DraggedEdgesStopAtTheWorkAreaAndTheOthersStay)
{
    const auto limits = editorLimits();
    const juce::Rectangle<int> previous (400, 200, 1208, 874);

    // The right edge dragged far out: as wide as the screen to the right allows, the height following.
    auto dragged = limits.fitDrag (previous.withWidth (3000), previous, fullHd, false, false, false, true);
    EXPECT_EQ (dragged.getPosition(), previous.getPosition());
    EXPECT_LE (dragged.getRight(), fullHd.getRight());
    EXPECT_LE (dragged.getBottom(), fullHd.getBottom());
    EXPECT_TRUE (holdsTheEditor (dragged)) << dragged.toString();

    // The top-left corner dragged in: the bottom-right corner stays.
    dragged = limits.fitDrag (previous.withLeft (700).withTop (400), previous, fullHd, true, true, false, false);
    EXPECT_EQ (dragged.getBottomRight(), previous.getBottomRight());
    EXPECT_EQ (dragged.getWidth(), 908) << "down to the minimum";
    EXPECT_TRUE (holdsTheEditor (dragged));

    // The bottom edge dragged: the width follows the height.
    dragged = limits.fitDrag (previous.withHeight (974), previous, fullHd, false, false, true, false);
    EXPECT_EQ (dragged.getPosition(), previous.getPosition());
    EXPECT_EQ (dragged.getHeight(), 974);
    EXPECT_TRUE (holdsTheEditor (dragged));
}
