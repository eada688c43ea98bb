#include "ui/look/Palette.h"
#include "ui/look/Surfaces.h"
#include "tests/ui/support/PixelProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace
{
juce::Image drawInto (int width, int height, const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);
    draw (g);
    return image;
}

// Brackets sit 3 px inside each corner with 9-px arms in the accent; the edges between them have none.
TEST (DrawPanel, CornerBracketsInTheAccentAndNothingBetween)
{
    for (const auto [w, h] : { std::pair { 200, 100 }, std::pair { 64, 40 }, std::pair { 30, 30 } })
    {
        const auto image = drawInto (w, h, [&] (juce::Graphics& g)
                                     { ui::drawPanel (g, { 0.0f, 0.0f, (float) w, (float) h }, ui::Palette::lime); });
        // The 2 x 2 pixels a stroke on a whole coordinate covers, one on each arm of each corner.
        const juce::Point<int> onArms[] = {
            { 2, 7 }, { 7, 2 }, { w - 4, 7 }, { w - 9, 2 }, { 2, h - 9 }, { 7, h - 4 }, { w - 4, h - 9 }, { w - 9, h - 4 },
        };
        for (const auto p : onArms)
        {
            const auto c = uitest::brightestIn (image, { p.x, p.y, 2, 2 });
            EXPECT_GE (c.getGreen(), 110) << w << "x" << h << " at " << p.x << "," << p.y;
            EXPECT_LT (c.getRed(), c.getGreen());
        }
        const juce::Point<int> between[] = { { 2, h / 2 }, { w - 4, h / 2 }, { w / 2, 2 }, { w / 2, h - 4 } };
        for (const auto p : between)
            EXPECT_LT (uitest::brightestIn (image, { p.x, p.y, 2, 2 }).getGreen(), 50) << w << "x" << h << " at " << p.x << "," << p.y;
    }
}

// The highlight is one row at y + 1 from x + 10 to right - 10, so it needs more than 20 px.
TEST (DrawPanel, TopHighlightOnlyOnPanelsWiderThanTwentyPixels)
{
    for (const auto [w, lit] : { std::pair { 200, true }, std::pair { 21, true }, std::pair { 20, false }, std::pair { 12, false } })
    {
        const auto image = drawInto (w, 60, [&] (juce::Graphics& g)
                                     { ui::drawPanel (g, { 0.0f, 0.0f, (float) w, 60.0f }, ui::Palette::cyan); });
        const int x = w / 2;
        // Row 1 against row 5, below the brackets' top arms: the fill barely changes in four rows,
        // the highlight adds about 14.
        const int lift = uitest::pixelAt (image, x, 1).getRed() - uitest::pixelAt (image, x, 5).getRed();
        if (lit)
            EXPECT_GE (lift, 8) << w;
        else
            EXPECT_LE (lift, 3) << w;
    }
}

// Grid lines fall at x + 12 + 24 k truncated to whole pixels, inside the rim.
TEST (DrawDisplayScreen, GridColumnsAndRowsEvery24PixelsFromTheOffset)
{
    struct Case
    {
        float x, y;
        std::set<int> columns, rows;
    };
    const Case cases[] = {
        { 0.0f, 0.0f, { 12, 36, 60, 84 }, { 12, 36 } },
        { 5.5f, 3.0f, { 17, 41, 65, 89 }, { 15, 39 } },
    };
    for (const auto& c : cases)
    {
        const float w = 100.0f - c.x, h = 50.0f - c.y;
        const auto image = drawInto (100, 50, [&] (juce::Graphics& g) { ui::drawDisplayScreen (g, { c.x, c.y, w, h }); });

        std::set<int> columns, rows;
        const int probeRow = (int) c.y + 30;          // between the grid rows
        for (int x = (int) c.x + 3; x < 97; ++x)
            if (uitest::pixelAt (image, x, probeRow).getGreen() >= uitest::pixelAt (image, x - 1, probeRow).getGreen() + 6)
                columns.insert (x);
        const int probeColumn = (int) c.x + 30;
        for (int y = (int) c.y + 3; y < 47; ++y)
            if (uitest::pixelAt (image, probeColumn, y).getGreen() >= uitest::pixelAt (image, probeColumn, y - 1).getGreen() + 6)
                rows.insert (y);
        EXPECT_EQ (columns, c.columns) << c.x;
        EXPECT_EQ (rows, c.rows) << c.y;
    }
}

TEST (DrawSurfaces, AreasSmallerThanTheirMarginsDrawWithoutFault)
{
    for (const auto size : { 0.0f, 1.0f, 5.0f })
        drawInto (20, 20, [&] (juce::Graphics& g)
                  {
                      ui::drawPanel (g, { 2.0f, 2.0f, size, size }, ui::Palette::cyan);
                      ui::drawDisplayScreen (g, { 2.0f, 2.0f, size, size });
                  });
}
} // namespace
