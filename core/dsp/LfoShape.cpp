/*
 * Turns a drawn list of LFO points into a playable shape and samples it into a 256-entry table.
 * normaliseLfoShape comes before renderLfoShape, since the renderer walks the points in order of x
 * and needs at least two of them.
 */
#include "core/dsp/LfoShape.h"

#include <algorithm>
#include <cmath>

void defaultLfoShape (std::vector<LfoPoint>& points)
{
    points = { { 0.0f, -1.0f, 0.0f }, { 0.5f, 1.0f, 0.0f }, { 1.0f, -1.0f, 0.0f } };
}

bool lfoPointLess (const LfoPoint& a, const LfoPoint& b) noexcept
{
    return a.x < b.x;
}

void sortLfoPoints (std::vector<LfoPoint>& points)
{
    std::stable_sort (points.begin(), points.end(), lfoPointLess);
}

void normaliseLfoShape (std::vector<LfoPoint>& points)
{
    // Points with a non-finite value are dropped first, so the clamps below never receive NaN,
    // which std::clamp would let through.
    points.erase (std::remove_if (points.begin(), points.end(),
                                  [] (const LfoPoint& p)
                                  { return ! (std::isfinite (p.x) && std::isfinite (p.y) && std::isfinite (p.curve)); }),
                  points.end());
    for (auto& p : points)
    {
        p.x = std::clamp (p.x, 0.0f, 1.0f);
        p.y = std::clamp (p.y, -1.0f, 1.0f);
        p.curve = std::clamp (p.curve, -1.0f, 1.0f);
    }

    sortLfoPoints (points);
    // Fewer than two points leave no segment, so the default triangle replaces them.
    if (points.size() < 2)
        defaultLfoShape (points);
    points.front().x = 0.0f;
    points.back().x = 1.0f;
}

void renderLfoShape (const std::vector<LfoPoint>& points, float* table)
{
    const size_t count = points.size();
    if (count < 2)
    {
        std::fill (table, table + lfoShapeTableSize, 0.0f);
        return;
    }

    for (int i = 0; i < lfoShapeTableSize; ++i)
    {
        const float x = (float) i / (float) lfoShapeTableSize;
        size_t j = 0;
        // Moves to the segment that holds x. j stops at count - 2, so j + 1 is always a valid
        // index; with the default triangle, x = 0.5 moves to segment 1.
        while (j + 2 < count && x >= points[j + 1].x)
            ++j;

        const auto& a = points[j];
        const auto& b = points[j + 1];
        // The lower bound on the width keeps a vertical jump, two points on one x, from dividing
        // by zero.
        const float t = std::clamp ((x - a.x) / std::max (b.x - a.x, 0.00001f), 0.0f, 1.0f);
        const float c = b.curve;
        const float shaped = c >= 0.0f ? std::pow (t, 1.0f + 4.0f * c) : 1.0f - std::pow (1.0f - t, 1.0f - 4.0f * c);
        table[i] = a.y + (b.y - a.y) * shaped;
    }
}
