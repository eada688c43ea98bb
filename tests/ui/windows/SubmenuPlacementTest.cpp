#include "ui/windows/SubmenuPlacement.h"

#include <gtest/gtest.h>

namespace
{
// A menu of two columns (100 px each) at x 1000, its submenu 150 px wide where the framework puts
// it: at the right edge of its item.
TEST (SubmenuPlacement, BesideTheColumnOfItsItem)
{
    const juce::Rectangle<int> menu (1000, 100, 200, 800);
    const juce::Rectangle<int> firstColumn (1002, 300, 98, 17), lastColumn (1100, 300, 98, 17);
    const juce::Rectangle<int> oneColumnMenu (1000, 100, 100, 800), onlyColumn (1002, 300, 96, 17);
    const juce::Rectangle<int> wide (0, 0, 2560, 1800);
    struct Case
    {
        const char* what;
        juce::Rectangle<int> menu, item, screen;
        int x;
    };
    const Case cases[] {
        { "first column: left of the menu", menu, firstColumn, wide, 850 },
        { "first column, no room on the left: right of the menu", menu.withX (100), firstColumn.withX (102), wide, 300 },
        { "first column, room on neither side: where it was", menu.withX (100), firstColumn.withX (102), { 0, 0, 400, 1000 }, 200 },
        { "last column: where it was", menu, lastColumn, wide, 1198 },
        { "one column: where it was", oneColumnMenu, onlyColumn, wide, 1098 },
    };
    for (const auto& c : cases)
    {
        const juce::Rectangle<int> placed (c.item.getRight(), c.item.getY() - 2, 150, 190);
        EXPECT_EQ (ui::submenuXBesideItsColumn (c.menu, c.item, placed, c.screen), c.x) << c.what;
    }

    // A middle column of three: right of the whole menu, else left of it.
    const juce::Rectangle<int> three (1000, 100, 300, 800), middle (1100, 300, 98, 17);
    EXPECT_EQ (ui::submenuXBesideItsColumn (three, middle, { 1198, 298, 150, 190 }, wide), 1300);
    EXPECT_EQ (ui::submenuXBesideItsColumn (three, middle, { 1198, 298, 150, 190 }, { 0, 0, 1400, 1800 }), 850);
}
} // namespace
