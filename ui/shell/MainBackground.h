#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ui
{
// The main view's background at a physical pixel scale: an image of the view's size times the
// scale with the gradient, three soft glows, a fixed field of 240 dots (the same on every start),
// the grid below the header, the "Drag to modulate" caption and the separator under the tabs.
juce::Image renderMainBackground (int width, int height, float scale);
} // namespace ui
