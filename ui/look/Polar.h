#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>

namespace ui
{
// The point at an angle (radians, clockwise from twelve o'clock, as the framework's rotary
// sliders count) and a distance from a centre.
inline juce::Point<float> pointOnCircle (float cx, float cy, float angle, float distance) noexcept
{
    return { cx + distance * std::sin (angle), cy - distance * std::cos (angle) };
}
} // namespace ui
