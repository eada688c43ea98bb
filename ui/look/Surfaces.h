#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ui
{
// A page panel: gradient fill, accent-to-magenta outline, a faint top highlight and corner
// brackets in the accent colour. Titles are drawn by the panel's owner.
void drawPanel (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour accent);

// The background of a display: dark fill, a faint 24-px grid and a thin rim.
void drawDisplayScreen (juce::Graphics& g, juce::Rectangle<float> area);
} // namespace ui
