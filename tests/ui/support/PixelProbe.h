#pragma once

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

namespace uitest
{
// The largest difference of the four channels between two colours.
int channelDistance (juce::Colour a, juce::Colour b);

// Passes when every channel of `actual` is within `tolerance` of `expected`.
::testing::AssertionResult colourNear (juce::Colour actual, juce::Colour expected, int tolerance);

// The pixel at (x, y); transparent black outside the image.
juce::Colour pixelAt (const juce::Image& image, int x, int y);

// The pixel of the region that is closest to the target colour, so that a probe survives
// anti-aliasing and a pixel of placement; the region is clipped to the image.
juce::Colour closestIn (const juce::Image& image, juce::Rectangle<int> region, juce::Colour target);

// The brightest pixel of the region (largest sum of red, green and blue).
juce::Colour brightestIn (const juce::Image& image, juce::Rectangle<int> region);

// True when every pixel of the two images of equal size agrees within the tolerance.
bool imagesMatch (const juce::Image& a, const juce::Image& b, int tolerance);

// The number of pixels that differ between two images of equal size by more than the tolerance.
int differingPixels (const juce::Image& a, const juce::Image& b, int tolerance);
} // namespace uitest
