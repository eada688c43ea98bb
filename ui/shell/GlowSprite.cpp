/*
 * Renders a radial fade once into an odd-sized ARGB sprite at physical pixels, then stamps it at
 * whole-pixel offsets. topLeftFor turns a view-pixel centre into that offset, both for draw and
 * for callers that blend the sprite themselves; spreadOver gives a blocky enlarged copy for
 * coarser flattening.
 */
#include "ui/shell/GlowSprite.h"

#include <cmath>

namespace ui
{
GlowSprite::GlowSprite (juce::Colour colour, float radius, float centreAlpha, float verticalReach, float physicalScale) : scale (physicalScale)
{
    // A zero, negative or NaN radius or scale fails these tests and leaves the sprite invalid.
    if (! (radius > 0.0f) || ! (physicalScale > 0.0f))
        return;
    const int halfWidth = (int) std::ceil (radius * physicalScale);
    // Rows are cut to the vertical reach: radius 10 and reach 4 at scale 2 give a 41 x 17 sprite.
    const int halfHeight = (int) std::ceil (juce::jmin (radius, verticalReach) * physicalScale);
    sprite = juce::Image (juce::Image::ARGB, 2 * halfWidth + 1, 2 * halfHeight + 1, true);
    centreInMask = { halfWidth, halfHeight };

    // The centre of pixel (halfWidth, halfHeight) is the glow's centre.
    juce::Graphics g (sprite);
    const juce::Point<float> centre { (float) halfWidth + 0.5f, (float) halfHeight + 0.5f };
    g.setGradientFill (juce::ColourGradient (colour.withAlpha (centreAlpha), centre,
                                             colour.withAlpha (0.0f), centre.translated (radius * physicalScale, 0.0f), true));
    g.fillAll();
}

void GlowSprite::draw (juce::Graphics& g, juce::Point<float> centre) const
{
    if (! sprite.isValid())
        return;
    // Whole physical pixels, so the framework blends the sprite without resampling it.
    const auto topLeft = topLeftFor (centre).toFloat();
    g.drawImageTransformed (sprite, juce::AffineTransform::translation (topLeft.x, topLeft.y).scaled (1.0f / scale));
}

juce::Point<int> GlowSprite::topLeftFor (juce::Point<float> centre) const noexcept
{
    // Floors the physical centre to its pixel: x 10.3 at scale 2 is 20, so with halfWidth 5 the
    // sprite starts at 15.
    return { (int) std::floor (centre.x * scale) - centreInMask.x, (int) std::floor (centre.y * scale) - centreInMask.y };
}

juce::Image GlowSprite::spreadOver (int factor) const
{
    if (! sprite.isValid() || factor < 1)
        return {};
    juce::Image spread (juce::Image::ARGB, sprite.getWidth() * factor, sprite.getHeight() * factor, false);
    const juce::Image::BitmapData from (sprite, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData to (spread, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < to.height; ++y)
    {
        // Nearest neighbour: target row y and column x read source row y / factor and column x /
        // factor.
        const auto* source = reinterpret_cast<const juce::PixelARGB*> (from.getLinePointer (y / factor));
        auto* dest = reinterpret_cast<juce::PixelARGB*> (to.getLinePointer (y));
        for (int x = 0; x < to.width; ++x)
            dest[x] = source[x / factor];
    }
    return spread;
}
} // namespace ui
