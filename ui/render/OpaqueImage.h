#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ui
{
// Draws an RGB image (opaque by its format) placed by `placement` in the context's user space,
// exactly as Graphics::drawImageTransformed would. Where the placement puts the image's pixels one
// to one on whole target pixels, with the software renderer, under a clip of rectangles and at
// full opacity (every repaint of a cached layer), its rows are copied straight into each clip
// rectangle instead of going through the framework's pixel-by-pixel fill; anything else goes to
// the framework. True when the rows were copied here.
bool drawOpaqueImage (juce::Graphics& g, const juce::Image& image, const juce::AffineTransform& placement);
} // namespace ui
