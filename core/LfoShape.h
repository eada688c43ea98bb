#pragma once

#include <vector>

// One point of a drawn LFO shape: x 0..1, y -1..1, curve -1..1 bending the segment that ends here.
struct LfoPoint
{
    float x = 0.0f;
    float y = 0.0f;
    float curve = 0.0f;
};

// The default shape: the triangle (0, -1), (0.5, 1), (1, -1).
void defaultLfoShape (std::vector<LfoPoint>& points);
