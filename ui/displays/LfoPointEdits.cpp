/*
 * Applies pointer edits in place to a custom shape's point list, converting the pointer through
 * LfoPlot so that each edit uses the same layout the plot draws with. Every edit checks its index
 * first, so an index out of range leaves the list as it was. The first and last points never
 * change x and are never removed.
 */
#include "ui/displays/LfoPointEdits.h"

#include <algorithm>
#include <cmath>

namespace ui
{
// Example: value 0.37 with step 1/8 becomes 2.96, which rounds to 3, giving 0.375.
float LfoPointEdits::snap (float value, float step) noexcept { return std::round (value / step) * step; }

bool LfoPointEdits::snapsWith (const juce::ModifierKeys& mods) noexcept { return ! (mods.isAltDown() || mods.isCtrlDown()); }

LfoPoint LfoPointEdits::newPoint (const LfoPlot& plot, juce::Point<float> pointer, bool snapping) noexcept
{
    const float x = plot.phaseAt (pointer.x);
    return { snapping ? snap (x, xStep) : x, plot.valueAt (pointer.y), 0.0f };
}

void LfoPointEdits::move (std::vector<LfoPoint>& points, int index, const LfoPlot& plot, juce::Point<float> pointer,
                          bool snapping) noexcept
{
    const int n = (int) points.size();
    if (index < 0 || index >= n)
        return;
    auto& point = points[(size_t) index];
    if (index > 0 && index < n - 1)
    {
        float x = plot.phaseAt (pointer.x);
        if (snapping)
            x = snap (x, xStep);
        const float lowest = points[(size_t) index - 1].x + neighbourGap;
        const float highest = points[(size_t) index + 1].x - neighbourGap;
        // Example: with neighbours at 0.25 and 0.5, a pointer at phase 0.6 puts the point at
        // 0.499.
        point.x = lowest > x ? lowest : std::min (highest, x);
    }
    // y changes for every point, including the ends.
    const float y = plot.valueAt (pointer.y);
    point.y = snapping ? snap (y, yStep) : y;
}

void LfoPointEdits::bend (std::vector<LfoPoint>& points, int index, const LfoPlot& plot, float rise) noexcept
{
    if (index < 1 || index >= (int) points.size())
        return;
    auto& point = points[(size_t) index];
    // Example: with ch 100, a drag 25 pixels upwards adds 0.5 to the curve before the clamp.
    point.curve = std::clamp (point.curve + rise / plot.ch * 2.0f, -1.0f, 1.0f);
}

bool LfoPointEdits::removeInner (std::vector<LfoPoint>& points, int index)
{
    // Index 0 and the last index are refused, so a list of fewer than three points loses nothing.
    if (index <= 0 || index >= (int) points.size() - 1)
        return false;
    points.erase (points.begin() + index);
    return true;
}
} // namespace ui
