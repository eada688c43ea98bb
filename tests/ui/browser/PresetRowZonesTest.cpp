#include "presets/PresetEntry.h"
#include "ui/browser/BrowserRows.h"
#include "ui/browser/PresetRowZones.h"
#include "ui/look/Palette.h"
#include "tests/ui/support/PixelProbe.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Zone = ui::PresetRowClick::Zone;

// The list is 906 px wide: rows of 906 without a scroll bar (drawing width 900) and of 900 with
// its 6 px (drawing width 894), where the drawn stars and button move left.
TEST (PresetRowZones, ClicksLandWhereTheRowIsDrawn)
{
    struct Case
    {
        int rowWidth, x;
        Zone zone;
        int stars;
    };
    const Case cases[] = {
        // Without the scroll bar: rating 543 to 623, audition 785 to 811.
        { 906, 0, Zone::favourite, 0 },    { 906, 29, Zone::favourite, 0 }, { 906, 30, Zone::load, 0 },
        { 906, 542, Zone::load, 0 },       { 906, 543, Zone::rating, 1 },   { 906, 558, Zone::rating, 1 },
        { 906, 559, Zone::rating, 2 },     { 906, 591, Zone::rating, 4 },   { 906, 622, Zone::rating, 5 },
        { 906, 623, Zone::load, 0 },       { 906, 784, Zone::load, 0 },     { 906, 785, Zone::audition, 0 },
        { 906, 810, Zone::audition, 0 },   { 906, 811, Zone::load, 0 },     { 906, 880, Zone::load, 0 },
        // With the scroll bar: rating from 539.4, audition 779 to 805.
        { 900, 539, Zone::load, 0 },       { 900, 540, Zone::rating, 1 },   { 900, 555, Zone::rating, 1 },
        { 900, 556, Zone::rating, 2 },     { 900, 619, Zone::rating, 5 },   { 900, 620, Zone::load, 0 },
        { 900, 778, Zone::load, 0 },       { 900, 779, Zone::audition, 0 }, { 900, 804, Zone::audition, 0 },
        { 900, 805, Zone::load, 0 },
        // The list's own width minus 10 (896) would put the button at 776 to 806 and miss 777/778.
        { 900, 776, Zone::load, 0 },
        // A row too narrow for its drawing (W 0): the star column still wins, the rating cells
        // start at 3 behind it, the button lies off the row.
        { 4, 10, Zone::favourite, 0 },     { 4, 31, Zone::rating, 2 },      { 4, 83, Zone::load, 0 },
    };
    for (const auto& c : cases)
    {
        const auto click = ui::presetRowClickAt (c.x, c.rowWidth);
        EXPECT_EQ (click.zone, c.zone) << "width " << c.rowWidth << " x " << c.x;
        EXPECT_EQ (click.stars, c.stars) << "width " << c.rowWidth << " x " << c.x;
    }
}

// Paints a row and checks, column by column, that the click zones cover what is drawn: every
// column of filled rating star k maps to k stars, every column of the play button to audition.
TEST (PresetRowZones, EveryDrawnStarAndButtonColumnHitsItsZone)
{
    PresetEntry entry;
    entry.name = "Zone";
    entry.genre = "House";
    entry.category = "Bass";
    entry.isFactory = true;
    ui::PresetRowState state;
    state.rating = 5;

    for (const int rowWidth : { 906, 900, 700 })
    {
        juce::Image image (juce::Image::ARGB, rowWidth, 30, true);
        {
            juce::Graphics g (image);
            g.fillAll (ui::Palette::background);
            ui::paintPresetRow (g, entry, state, rowWidth, 30);
        }
        const float w = ui::presetRowDrawWidth (rowWidth);
        // Lit columns left of the category pill, grouped into the drawn stars from left to right.
        std::vector<std::vector<int>> starColumns;
        int auditionColumns = 0, previous = -2;
        for (int x = 30; x < rowWidth; ++x)
        {
            bool lit = false;
            for (int y = 0; y < 30 && ! lit; ++y)
                lit = uitest::channelDistance (image.getPixelAt (x, y), ui::Palette::cyan) < 40;
            if (! lit)
                continue;
            const auto click = ui::presetRowClickAt (x, rowWidth);
            if ((float) x < w * 0.75f)
            {
                if (x != previous + 1)
                    starColumns.emplace_back();
                starColumns.back().push_back (click.stars);
                previous = x;
            }
            else
            {
                EXPECT_EQ (click.zone, Zone::audition) << rowWidth << " x " << x;
                ++auditionColumns;
            }
        }
        ASSERT_EQ (starColumns.size(), 5u) << rowWidth;
        for (size_t k = 0; k < starColumns.size(); ++k)
            for (const int stars : starColumns[k])
                EXPECT_EQ (stars, (int) k + 1) << rowWidth << " star " << k;
        EXPECT_GE (auditionColumns, 6) << rowWidth;
    }
}
} // namespace
