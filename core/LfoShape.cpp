/*
 * Replaces any points with the three-point default triangle.
 */
#include "core/LfoShape.h"

void defaultLfoShape (std::vector<LfoPoint>& points)
{
    points = { { 0.0f, -1.0f, 0.0f }, { 0.5f, 1.0f, 0.0f }, { 1.0f, -1.0f, 0.0f } };
}
