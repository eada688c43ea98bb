#pragma once

#include <juce_graphics/juce_graphics.h>

namespace uitest
{
// Saves the image as <build folder>/screenshots/<name>.png and returns the file (an empty file
// object when it could not be written).
juce::File saveScreenshot (const juce::Image& image, const juce::String& name);
} // namespace uitest
