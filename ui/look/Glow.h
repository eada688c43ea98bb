#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ui
{
// A glowing stroke: four widening halos of the colour under a thin white core. The colour's own
// alpha is ignored; intensity scales the halos.
void drawGlowPath (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float width, float intensity);

// A glowing dot: a soft halo four radii wide, the solid dot and a white centre.
void drawGlowDot (juce::Graphics& g, juce::Point<float> centre, juce::Colour colour, float radius);
} // namespace ui
