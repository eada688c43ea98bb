/*
 * Samples and compares colours in rendered images. The comparisons rest on channelDistance, the
 * largest single-channel difference including alpha: colourNear tests it against a tolerance,
 * closestIn finds a region's pixel that minimises it, and differingPixels counts the pixels where
 * it exceeds the tolerance.
 */
#include "tests/ui/support/PixelProbe.h"

#include <cstdlib>

namespace uitest
{
int channelDistance (juce::Colour a, juce::Colour b)
{
    // Casting to int makes a smaller minus a larger channel negative before abs. Example: ARGB
    // (255,10,20,30) against (250,10,50,30) gives max(5,0,30,0) = 30.
    return juce::jmax (std::abs ((int) a.getAlpha() - (int) b.getAlpha()), std::abs ((int) a.getRed() - (int) b.getRed()),
                       std::abs ((int) a.getGreen() - (int) b.getGreen()), std::abs ((int) a.getBlue() - (int) b.getBlue()));
}

::testing::AssertionResult colourNear (juce::Colour actual, juce::Colour expected, int tolerance)
{
    const int distance = channelDistance (actual, expected);
    if (distance <= tolerance)
        return ::testing::AssertionSuccess();
    // The message names both colours, the distance and the tolerance.
    return ::testing::AssertionFailure() << "colour " << actual.toDisplayString (true) << " is " << distance
                                         << " away from " << expected.toDisplayString (true)
                                         << " (tolerance " << tolerance << ")";
}

juce::Colour pixelAt (const juce::Image& image, int x, int y)
{
    // An outside point returns transparent black rather than reading the image.
    if (x < 0 || y < 0 || x >= image.getWidth() || y >= image.getHeight())
        return juce::Colours::transparentBlack;
    return image.getPixelAt (x, y);
}

juce::Colour closestIn (const juce::Image& image, juce::Rectangle<int> region, juce::Colour target)
{
    // The region is clipped to the image; with no overlap the loops never run and transparent
    // black is returned.
    const auto area = region.getIntersection (image.getBounds());
    juce::Colour best = juce::Colours::transparentBlack;
    // Larger than any distance (at most 255), so the first pixel is always taken; ties keep the
    // earlier pixel in row order.
    int bestDistance = 1 << 30;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            if (const int d = channelDistance (c, target); d < bestDistance)
            {
                bestDistance = d;
                best = c;
            }
        }
    return best;
}

juce::Colour brightestIn (const juce::Image& image, juce::Rectangle<int> region)
{
    const auto area = region.getIntersection (image.getBounds());
    juce::Colour best = juce::Colours::transparentBlack;
    // Starts at -1 so even a black pixel (sum 0) replaces the start value; ties keep the first.
    int bestSum = -1;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            if (const int sum = c.getRed() + c.getGreen() + c.getBlue(); sum > bestSum)
            {
                bestSum = sum;
                best = c;
            }
        }
    return best;
}

int differingPixels (const juce::Image& a, const juce::Image& b, int tolerance)
{
    if (a.getBounds() != b.getBounds())
        return a.getWidth() * a.getHeight() + 1;
    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (channelDistance (a.getPixelAt (x, y), b.getPixelAt (x, y)) > tolerance)
                ++count;
    return count;
}

// With tolerance 0 every channel must be equal.
bool imagesMatch (const juce::Image& a, const juce::Image& b, int tolerance) { return differingPixels (a, b, tolerance) == 0; }
} // namespace uitest
