#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace uitest
{
// Paints the component and its children into an ARGB image of its size times the scale, with no
// display. Over the editor's opaque background unless `overBackground` is false (then the image
// starts fully transparent).
juce::Image paintComponent (juce::Component& component, float scale = 1.0f, bool overBackground = true);
} // namespace uitest
