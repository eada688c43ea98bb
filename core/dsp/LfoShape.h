#pragma once

#include <vector>

// One point of a drawn LFO shape: x 0..1, y -1..1, curve -1..1 bending the segment that ends here.
struct LfoPoint
{
    float x = 0.0f;
    float y = 0.0f;
    float curve = 0.0f;
};

constexpr int lfoShapeTableSize = 256;

// The default shape: the triangle (0, -1), (0.5, 1), (1, -1).
void defaultLfoShape (std::vector<LfoPoint>& points);

// Sort order of a shape: by x.
bool lfoPointLess (const LfoPoint& a, const LfoPoint& b) noexcept;
// Stable, so points on one x (a vertical jump) keep their order through a save and load.
void sortLfoPoints (std::vector<LfoPoint>& points);

// Makes any point list a playable shape: drops points with a non-finite coordinate or curve,
// clamps x to 0..1 and y and curve to -1..1, sorts, falls back to the default shape below two
// points, and pins the first x to 0 and the last to 1.
void normaliseLfoShape (std::vector<LfoPoint>& points);

// Renders a normalised shape into 256 table entries at x = i / 256. Each segment is bent by the
// curve of its end point: t^(1 + 4c) for c >= 0, 1 - (1 - t)^(1 - 4c) below.
void renderLfoShape (const std::vector<LfoPoint>& points, float* table);
