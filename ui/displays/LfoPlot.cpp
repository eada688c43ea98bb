/*
 * Maps an LFO cycle to view pixels and back. `of` sizes the plot from the view, leaving 14 pixels
 * on each side and 20 above and below, and the conversions and hit tests all use that layout. Hit
 * tests scan the whole list and keep the last match, so a later point or segment wins where two
 * overlap. Fixed shapes come from the shared shape function, except sample and hold, which reads a
 * fixed pattern.
 */
#include "ui/displays/LfoPlot.h"

#include "core/dsp/LfoShapeValue.h"

#include <algorithm>
#include <cmath>

namespace ui
{
namespace
{
// What sample and hold looks like: a fixed run of steps, whatever the LFO draws while it plays.
constexpr float sampleHoldPattern[8] = { 0.6f, -0.3f, 0.9f, -0.8f, 0.1f, -0.5f, 0.75f, -0.1f };
} // namespace

LfoPlot LfoPlot::of (float width, float height) noexcept
{
    LfoPlot p;
    // Clamped at 0, so a view smaller than the margins gives an empty plot, which canEdit reports.
    p.cw = std::max (0.0f, width - 28.0f);
    p.ch = std::max (0.0f, height - 40.0f);
    p.ym = 20.0f + p.ch / 2.0f;
    return p;
}

// Example: with cw 200, x 114 gives phase 0.5; pointers left of 14 or right of 14 + cw clamp to
// the ends.
float LfoPlot::phaseAt (float x) const noexcept { return std::clamp ((x - 14.0f) / cw, 0.0f, 1.0f); }

// Example: with ch 100 (so ym 70), y 45 gives (70 - 45) / 50 = 0.5.
float LfoPlot::valueAt (float y) const noexcept { return std::clamp ((ym - y) / (ch / 2.0f), -1.0f, 1.0f); }

juce::Point<float> LfoPlot::curveHandle (const LfoPoint& from, const LfoPoint& to) const noexcept
{
    const float y0 = yOf (from.y), y1 = yOf (to.y);
    return { xOf ((from.x + to.x) / 2.0f), y0 + (y1 - y0) * middleFraction (to.curve) };
}

int LfoPlot::pointAt (const std::vector<LfoPoint>& points, juce::Point<float> pointer) const noexcept
{
    int hit = -1;
    // No early exit: the last point in reach is the one returned.
    for (int i = 0; i < (int) points.size(); ++i)
        if (at (points[(size_t) i]).getDistanceFrom (pointer) <= pointReach)
            hit = i;
    return hit;
}

int LfoPlot::curveHandleAt (const std::vector<LfoPoint>& points, juce::Point<float> pointer) const noexcept
{
    int hit = -1;
    for (int j = 1; j < (int) points.size(); ++j)
        if (curveHandle (points[(size_t) j - 1], points[(size_t) j]).getDistanceFrom (pointer) <= curveHandleReach)
            hit = j;
    return hit;
}

float LfoPlot::fixedShapeValue (int shape, float phase) noexcept
{
    if (shape >= (int) LfoWave::sine && shape < (int) LfoWave::sampleHold)
        return lfoShapeValue ((LfoWave) shape, phase, 0.0f, nullptr);
    if (shape == (int) LfoWave::sampleHold)
        return sampleHoldPattern[std::clamp ((int) (8.0f * phase), 0, 7)];
    return 0.0f;
}

// Curve 0 gives 0.5, a straight segment's middle; curve 0.25 gives 0.25 and curve -0.25 gives
// 0.75, so positive curves keep the middle nearer the start value.
float LfoPlot::middleFraction (float curve) noexcept
{
    // The segment's own shaping at its middle, so the handle sits on the curve.
    return curve >= 0.0f ? std::pow (0.5f, 4.0f * curve + 1.0f) : 1.0f - std::pow (0.5f, 1.0f - 4.0f * curve);
}
} // namespace ui
