#include "ui/look/Palette.h"
#include "ui/shell/MainBackground.h"
#include "tests/ui/shell/MainViewFixture.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/PixelProbe.h"

namespace
{
using MainBackground = uitest::MainViewFixture;

TEST_F (MainBackground, LooksTheSameEveryTime)
{
    const auto first = uitest::paintComponent (*view);
    view.reset();
    view = std::make_unique<uitest::TestMainView> (processor);
    view->setLookAndFeel (&lookAndFeel);
    const auto second = uitest::paintComponent (*view);
    EXPECT_TRUE (uitest::imagesMatch (first, second, 0));
    EXPECT_TRUE (uitest::imagesMatch (ui::renderMainBackground (1200, 840, 1.0f), ui::renderMainBackground (1200, 840, 1.0f), 0));
}

TEST_F (MainBackground, IsRenderedOnceAtThePhysicalScaleAndReleasedByALayout)
{
    EXPECT_TRUE (view->getBackgroundCache().isNull());
    uitest::paintComponent (*view, 2.0f);
    const auto cache = view->getBackgroundCache();
    EXPECT_EQ (cache.getWidth(), 2400);
    EXPECT_EQ (cache.getHeight(), 1680);
    EXPECT_EQ (view->getBackgroundScale(), 2.0f);

    // Painted again at the same scale: the very same image.
    uitest::paintComponent (*view, 2.0f);
    EXPECT_EQ (view->getBackgroundCache(), cache);

    uitest::paintComponent (*view, 1.5f);
    EXPECT_EQ (view->getBackgroundCache().getWidth(), 1800);
    EXPECT_NE (view->getBackgroundCache(), cache);

    view->resized();
    EXPECT_TRUE (view->getBackgroundCache().isNull());
}

TEST_F (MainBackground, SharpAtTwiceTheScale)
{
    // A grid line is one physical pixel wide at scale 1 and two at scale 2, not a blur.
    const auto one = ui::renderMainBackground (1200, 840, 1.0f);
    const auto two = ui::renderMainBackground (1200, 840, 2.0f);
    EXPECT_EQ (two.getWidth(), 2400);
    EXPECT_GT (uitest::pixelAt (one, 400, 300).getBlue(), uitest::pixelAt (one, 401, 300).getBlue());
    EXPECT_EQ (uitest::pixelAt (two, 800, 600), uitest::pixelAt (two, 801, 600));
    EXPECT_GT (uitest::pixelAt (two, 801, 600).getBlue(), uitest::pixelAt (two, 802, 600).getBlue());
}

TEST_F (MainBackground, CaptionEndsBeforeTheFirstChipAndTheSeparatorGlows)
{
    const auto image = ui::renderMainBackground (1200, 840, 1.0f);
    // The caption's text in the dim text colour, right-aligned against x 552.
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, { 446, 73, 106, 22 }, ui::Palette::textDim), ui::Palette::textDim, 40));
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, { 530, 73, 22, 22 }, ui::Palette::textDim), ui::Palette::textDim, 40));
    EXPECT_FALSE (uitest::colourNear (uitest::closestIn (image, { 553, 73, 7, 22 }, ui::Palette::textDim), ui::Palette::textDim, 40));

    // The separator row is brighter than the rows around it, cyan towards the left, magenta
    // towards the right, and fades out at its ends.
    const auto above = uitest::pixelAt (image, 300, 98), line = uitest::pixelAt (image, 300, 99);
    EXPECT_GT (line.getGreen(), above.getGreen() + 8);
    const auto right = uitest::pixelAt (image, 900, 99), rightAbove = uitest::pixelAt (image, 900, 98);
    EXPECT_GT (right.getRed(), rightAbove.getRed() + 8);
    EXPECT_LE (uitest::channelDistance (uitest::pixelAt (image, 17, 99), uitest::pixelAt (image, 17, 98)), 3);
}

TEST_F (MainBackground, ScanLinesDarkenEveryThirdRowOverTheChildren)
{
    const auto background = ui::renderMainBackground (1200, 840, 1.0f);
    const auto painted = uitest::paintComponent (*view);
    constexpr float keep = 1.0f - (float) 0x21 / 255.0f;
    // Left of the pages, and in the gaps between the oscillator page's panels, nothing but the
    // background is drawn under the scan lines.
    struct Column
    {
        int x, top, bottom;
    };
    for (const auto column : { Column { 8, 150, 600 }, Column { 403, 150, 420 }, Column { 420, 432, 600 } })
        for (int x = column.x, y = column.top; y < column.bottom; ++y)
        {
            const auto under = uitest::pixelAt (background, x, y);
            const auto seen = uitest::pixelAt (painted, x, y);
            const bool scanRow = y % 3 == 0;
            const juce::Colour expected = scanRow ? juce::Colour::fromRGB ((juce::uint8) std::lround (under.getRed() * keep),
                                                                            (juce::uint8) std::lround (under.getGreen() * keep),
                                                                            (juce::uint8) std::lround (under.getBlue() * keep))
                                                  : under;
            ASSERT_TRUE (uitest::colourNear (seen, expected, 1)) << x << ", " << y;
        }
}

TEST_F (MainBackground, ScanLinesStayInsideTheClip)
{
    juce::Image image (juce::Image::ARGB, 40, 40, true);
    juce::Graphics g (image);
    g.reduceClipRegion (10, 10, 20, 20);
    view->paintOverChildren (g);
    EXPECT_EQ (uitest::pixelAt (image, 12, 12).getAlpha(), 0x21);
    EXPECT_EQ (uitest::pixelAt (image, 12, 13).getAlpha(), 0);
    EXPECT_EQ (uitest::pixelAt (image, 5, 12).getAlpha(), 0);
    EXPECT_EQ (uitest::pixelAt (image, 35, 12).getAlpha(), 0);
    EXPECT_EQ (uitest::pixelAt (image, 12, 9).getAlpha(), 0);
    EXPECT_EQ (uitest::pixelAt (image, 12, 30).getAlpha(), 0);
}

// The parameter pages carry their part of the background in their own layers and are opaque, so
// a repaint inside a page paints nothing of the view behind it; the view looks as it did with the
// background drawn behind see-through pages.
TEST_F (MainBackground, PagesCarryTheirPartOfTheBackground)
{
    for (int page = 0; page < 4; ++page)
        EXPECT_TRUE (view->getPage (page).isOpaque()) << page;
    EXPECT_FALSE (view->getMatrixView().isOpaque());
    // The LFO editor takes its corners from the Mod page's layer, so its playhead paints nothing
    // of the page.
    EXPECT_TRUE (view->getModPage().lfoEditor.isOpaque());

    for (const int page : { 0, 1, 2, 3 })
    {
        view->showPage (page);
        auto& shown = dynamic_cast<ui::Page&> (view->getPage (page));
        // Compared over the page alone: the visualizer below draws its sun differently on its
        // first paints at a scale.
        const auto pageArea = [&] (const juce::Image& image, float scale)
        { return image.getClippedImage ((shown.getBounds().toFloat() * scale).toNearestInt()); };
        const auto withBackdrop1 = pageArea (uitest::paintComponent (*view, 1.0f), 1.0f);
        const auto withBackdrop2 = pageArea (uitest::paintComponent (*view, 2.0f), 2.0f);
        // The same page with nothing of its own behind it: the view's background shows through.
        shown.setBackdrop (nullptr);
        EXPECT_FALSE (view->getModPage().lfoEditor.isOpaque() && page == 1) << page;
        EXPECT_EQ (uitest::differingPixels (withBackdrop1, pageArea (uitest::paintComponent (*view, 1.0f), 1.0f), 2), 0) << page;
        EXPECT_EQ (uitest::differingPixels (withBackdrop2, pageArea (uitest::paintComponent (*view, 2.0f), 2.0f), 2), 0) << page;
        view->showPage (0);
    }
}
} // namespace
