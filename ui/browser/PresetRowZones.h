#pragma once

namespace ui
{
// What a click on a preset row does, by where it lands. The zones follow the drawing: with W the
// row's drawing width (row width - 6), the favourite star is in the column left of x 30, the five
// rating stars fill 16-px cells from 0.6 W + 3, and the audition button spans W - 115 to W - 89.
struct PresetRowClick
{
    enum class Zone
    {
        favourite,   // toggles the favourite mark
        rating,      // sets (or, for the same count, clears) the rating
        load,        // loads the preset
        audition     // loads the preset and plays its category's phrase
    };

    Zone zone = Zone::load;
    int stars = 0;   // 1..5 for a rating click, else 0
};

// The zone of a click at integer x in a row of the given width.
PresetRowClick presetRowClickAt (int x, int rowWidth);

// The row's drawing width W and the left edges of its rating and audition zones.
float presetRowDrawWidth (int rowWidth);
float ratingZoneStart (float drawWidth);
float auditionZoneStart (float drawWidth);

inline constexpr int favouriteColumnWidth = 30;
inline constexpr int ratingStarCount = 5;
inline constexpr float ratingCellWidth = 16.0f;
inline constexpr float auditionButtonWidth = 26.0f;
} // namespace ui
