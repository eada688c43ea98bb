#pragma once

#include "core/dsp/LfoShape.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace ui
{
// Where the LFO editor draws a cycle in a view of a size: phases from x 14 across cw, values
// from -1 at the bottom to 1 at the top of ch below y 20, 0 on the middle line ym; and where a
// custom shape's points and the curve handles of its segments lie in it.
struct LfoPlot
{
    static constexpr float pointReach = 9.0f, curveHandleReach = 8.0f;

    float cw = 0.0f, ch = 0.0f, ym = 20.0f;

    static LfoPlot of (float width, float height) noexcept;
    // An edit divides by both sizes.
    bool canEdit() const noexcept { return cw > 0.0f && ch > 0.0f; }
    float xOf (float phase) const noexcept { return 14.0f + phase * cw; }
    float yOf (float value) const noexcept { return ym - value * ch / 2.0f; }
    juce::Point<float> at (const LfoPoint& p) const noexcept { return { xOf (p.x), yOf (p.y) }; }
    // The phase and value under a pointer, limited to 0..1 and -1..1.
    float phaseAt (float x) const noexcept;
    float valueAt (float y) const noexcept;

    // The curve handle of the segment from `from` to `to`: halfway across, on the drawn segment.
    juce::Point<float> curveHandle (const LfoPoint& from, const LfoPoint& to) const noexcept;
    // The last point within pointReach of the pointer, else -1.
    int pointAt (const std::vector<LfoPoint>& points, juce::Point<float> pointer) const noexcept;
    // The last segment j (1..n - 1, ending at point j) whose curve handle lies within
    // curveHandleReach, else -1.
    int curveHandleAt (const std::vector<LfoPoint>& points, juce::Point<float> pointer) const noexcept;

    // The value the display draws for a fixed shape (0 sine .. 5 sample and hold, whose fixed
    // pattern stands for any random run); 0 for anything else.
    static float fixedShapeValue (int shape, float phase) noexcept;
    // The share of the way from a segment's start value to its end value at the segment's middle
    // for its curve.
    static float middleFraction (float curve) noexcept;
};
} // namespace ui
