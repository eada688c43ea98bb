#pragma once

#include "ui/displays/LfoPlot.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace ui
{
// The edits the LFO editor makes to a custom shape's point list under the pointer: a new point
// on the grid (x on 1/32 steps), a point moved (y on 1/8 steps; an inner point stays between its
// neighbours, the ends keep their x), a segment bent, an inner point removed. Alt or Ctrl turns
// the snapping off.
struct LfoPointEdits
{
    static constexpr float xStep = 1.0f / 32.0f, yStep = 1.0f / 8.0f;
    // The gap an inner point keeps to its neighbours.
    static constexpr float neighbourGap = 0.001f;

    // The value on the nearest multiple of the step.
    static float snap (float value, float step) noexcept;
    // Alt or Ctrl held: no snapping (several window managers keep Alt with a drag for themselves).
    static bool snapsWith (const juce::ModifierKeys& mods) noexcept;

    // A point added under the pointer: its x on the grid when snapping, its y as it is, no bend.
    static LfoPoint newPoint (const LfoPlot& plot, juce::Point<float> pointer, bool snapping) noexcept;
    // Point `index` dragged to the pointer.
    static void move (std::vector<LfoPoint>& points, int index, const LfoPlot& plot, juce::Point<float> pointer,
                      bool snapping) noexcept;
    // The segment ending at point `index` bent by a drag `rise` pixels upwards: twice its curve
    // range per plot height, within -1..1.
    static void bend (std::vector<LfoPoint>& points, int index, const LfoPlot& plot, float rise) noexcept;
    // Removes point `index` when it is an inner one (the ends hold the cycle's start and end);
    // true when it did.
    static bool removeInner (std::vector<LfoPoint>& points, int index);
};
} // namespace ui
