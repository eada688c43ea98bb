#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ui
{
// A soft round glow, a radial fade of a colour from an alpha at the centre to nothing at the
// radius, rendered once for a pixel scale and then stamped at any centre. Stamping is a plain
// image blend, where a radial gradient fill works out a distance per pixel; the
// centre snaps to the nearest physical pixel, far below what a fade this wide can show. Only rows
// within `verticalReach` of the centre are kept, for glows that never need more.
class GlowSprite
{
public:
    GlowSprite() = default;
    GlowSprite (juce::Colour colour, float radius, float centreAlpha, float verticalReach, float physicalScale);

    float getScale() const noexcept { return scale; }

    // Draws the glow centred at `centre` (view pixels).
    void draw (juce::Graphics& g, juce::Point<float> centre) const;
    // Where `draw` puts the sprite's top-left corner for that centre, in physical pixels.
    juce::Point<int> topLeftFor (juce::Point<float> centre) const noexcept;

    const juce::Image& getImage() const noexcept { return sprite; }
    // The sprite with each pixel repeated over a square of `factor` x `factor` pixels.
    juce::Image spreadOver (int factor) const;

private:
    juce::Image sprite;               // physical pixels
    juce::Point<int> centreInMask;    // physical pixels
    float scale = 0.0f;
};
} // namespace ui
