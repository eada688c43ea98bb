/*
 * Maps a click's x in a preset row to a zone. It tests the favourite column, then the rating
 * cells, then the audition button; any other x loads the preset.
 */
#include "ui/browser/PresetRowZones.h"

#include <algorithm>
#include <cmath>

namespace ui
{
// Rows narrower than 6 px clamp to a drawing width of 0 instead of going negative.
float presetRowDrawWidth (int rowWidth) { return (float) std::max (0, rowWidth - 6); }

float ratingZoneStart (float drawWidth) { return 0.6f * drawWidth + 3.0f; }

float auditionZoneStart (float drawWidth) { return drawWidth - 115.0f; }

PresetRowClick presetRowClickAt (int x, int rowWidth)
{
    if (x < favouriteColumnWidth)
        return { PresetRowClick::Zone::favourite, 0 };

    const float w = presetRowDrawWidth (rowWidth);
    const float px = (float) x;
    const float ratingStart = ratingZoneStart (w);
    if (px >= ratingStart && px < ratingStart + ratingCellWidth * (float) ratingStarCount)
    {
        // For a 200-px row, W is 194 and the rating starts at 119.4; x = 140 gives 1 + floor(20.6
        // / 16) = 2 stars.
        const int stars = 1 + (int) std::floor ((px - ratingStart) / ratingCellWidth);
        return { PresetRowClick::Zone::rating, std::clamp (stars, 1, ratingStarCount) };
    }

    const float auditionStart = auditionZoneStart (w);
    if (px >= auditionStart && px < auditionStart + auditionButtonWidth)
        return { PresetRowClick::Zone::audition, 0 };

    return { PresetRowClick::Zone::load, 0 };
}
} // namespace ui
