#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

namespace uitest
{
// Paints the component and its children into an ARGB image of its size times the scale, with no
// display. Over the editor's opaque background unless `overBackground` is false (then the image
// starts fully transparent).
juce::Image paintComponent (juce::Component& component, float scale = 1.0f, bool overBackground = true);

// An ARGB canvas of width x height logical pixels at the scale (rounded up), filled with `fill`:
// what a painting test draws its reference and its subject onto.
inline juce::Image filledCanvas (float width, float height, float scale, juce::Colour fill)
{
    juce::Image image (juce::Image::ARGB, (int) std::ceil (width * scale), (int) std::ceil (height * scale), true);
    juce::Graphics g (image);
    g.fillAll (fill);
    return image;
}
} // namespace uitest
