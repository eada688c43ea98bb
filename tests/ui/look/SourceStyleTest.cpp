/*
 * Checks how mod source ids map to their short name, long name and colour, from -1 through 22. Ids
 * below 1 map to "?" and "None". Id 22 is past the list: it gets "?" as its short name but repeats
 * the last long name.
 */
#include "ui/look/Palette.h"
#include "ui/look/SourceStyle.h"

#include <gtest/gtest.h>

namespace
{
// One expected row: the id and what each of the three lookups must return for it.
struct SourceCase
{
    int source;
    const char* shortName;
    const char* longName;
    juce::Colour colour;
};

TEST (SourceStyle, EveryIdAndBothSidesOfTheList)
{
    const auto amber = ui::KitColours::amber;
    const SourceCase cases[] = {
        { -1, "?", "None", amber },
        { 0, "?", "None", amber },
        { 1, "E1", "Env 1", ui::Palette::lime },
        { 2, "E2", "Env 2", ui::Palette::lime },
        { 3, "E3", "Env 3", ui::Palette::lime },
        { 4, "E4", "Env 4", ui::Palette::lime },
        { 5, "L1", "LFO 1", ui::Palette::magenta },
        { 6, "L2", "LFO 2", ui::Palette::magenta },
        { 7, "L3", "LFO 3", ui::Palette::magenta },
        { 8, "L4", "LFO 4", ui::Palette::magenta },
        { 9, "L5", "LFO 5", ui::Palette::magenta },
        { 10, "L6", "LFO 6", ui::Palette::magenta },
        { 11, "L7", "LFO 7", ui::Palette::magenta },
        { 12, "L8", "LFO 8", ui::Palette::magenta },
        { 13, "VEL", "Velocity", amber },
        { 14, "KEY", "Note", amber },
        { 15, "MW", "Mod Wheel", amber },
        { 16, "AT", "Aftertouch", amber },
        { 17, "M1", "Macro 1", ui::Palette::violet },
        { 18, "M2", "Macro 2", ui::Palette::violet },
        { 19, "M3", "Macro 3", ui::Palette::violet },
        { 20, "M4", "Macro 4", ui::Palette::violet },
        { 21, "RND", "Note Random", amber },
        { 22, "?", "Note Random", amber },
    };
    // A failure prints the id that broke.
    for (const auto& c : cases)
    {
        EXPECT_EQ (ui::sourceShortName (c.source), juce::String (c.shortName)) << c.source;
        EXPECT_EQ (ui::sourceLongName (c.source), juce::String (c.longName)) << c.source;
        EXPECT_EQ (ui::sourceColour (c.source), c.colour) << c.source;
    }
    // Pins amber's exact value, so a change to the kit colour cannot pass unnoticed through the
    // cases above.
    EXPECT_EQ (amber.getARGB(), 0xFFFFB84Du);
}
} // namespace
