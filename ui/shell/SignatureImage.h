#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ui
{
// The header's signature picture, decoded once from the embedded PNG (the framework's image cache
// keeps it); an invalid image when it cannot be decoded. Only its alpha channel is drawn.
juce::Image signatureImage();
} // namespace ui
