#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>

namespace uitest
{
// The relative luminance of an opaque colour (sRGB channels linearised, weighted 0.2126, 0.7152,
// 0.0722), as contrast guidelines for text define it.
inline double relativeLuminance (juce::Colour colour)
{
    const auto linear = [] (juce::uint8 channel)
    {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow ((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear (colour.getRed()) + 0.7152 * linear (colour.getGreen()) + 0.0722 * linear (colour.getBlue());
}

// (lighter + 0.05) / (darker + 0.05) of two opaque colours: 1 for equal colours, 21 for black on white.
inline double contrastRatio (juce::Colour a, juce::Colour b)
{
    const double la = relativeLuminance (a), lb = relativeLuminance (b);
    return (std::max (la, lb) + 0.05) / (std::min (la, lb) + 0.05);
}

// A colour with its alpha laid over an opaque one.
inline juce::Colour over (juce::Colour top, juce::Colour below) { return below.overlaidWith (top).withAlpha (1.0f); }
} // namespace uitest
