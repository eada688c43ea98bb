/*
 * Renders one colour's spark at nine core sizes into small cleared ARGB images and records each
 * row's coloured columns. `stampFor` picks the sprite, its whole-pixel corner and its opacity.
 * `stamp` and `draw` both go through it, so a spark it rejects is never drawn.
 */
#include "ui/displays/SparkSprite.h"

#include "ui/look/Palette.h"
#include "ui/render/ImageBlend.h"

#include <algorithm>
#include <cmath>

namespace ui
{
SparkSprite::SparkSprite (juce::Colour c, float physicalScale) : colour (c), scale (physicalScale)
{
    // At an unusable scale no sprite is made, and `stampFor` returns no image.
    if (! (physicalScale > 0.0f))
        return;
    for (int i = 0; i < numSizes; ++i)
    {
        const float size = (smallestCore + sizeStep * (float) i) * physicalScale;
        // The centre of pixel (half, half) is the spark's centre; a pixel more for the smoothing.
        const int half = (int) std::ceil (2.0f * size) + 1;
        sprites[i] = juce::Image (juce::Image::ARGB, 2 * half + 1, 2 * half + 1, true);
        juce::Graphics g (sprites[i]);
        const juce::Point<float> centre { (float) half + 0.5f, (float) half + 0.5f };
        g.setColour (alpha (c, 0.18f));
        g.fillEllipse (juce::Rectangle<float> (4.0f * size, 4.0f * size).withCentre (centre));
        g.setColour (alpha (c.brighter (0.6f), 0.9f));
        g.fillEllipse (juce::Rectangle<float> (size, size).withCentre (centre));

        const juce::Image::BitmapData pixels (sprites[i], juce::Image::BitmapData::readOnly);
        rowSpans[i].resize ((size_t) pixels.height);
        for (int y = 0; y < pixels.height; ++y)
        {
            const auto* row = reinterpret_cast<const juce::PixelARGB*> (pixels.getLinePointer (y));
            int first = 0, end = pixels.width;
            // A fully clear row ends with first equal to end, an empty range.
            while (first < end && row[first].getNativeARGB() == 0)
                ++first;
            while (end > first && row[end - 1].getNativeARGB() == 0)
                --end;
            rowSpans[i][(size_t) y] = { first, end };
        }
    }
}

SparkSprite::Stamp SparkSprite::stampFor (juce::Point<float> centre, float size, float life) const noexcept
{
    if (! (scale > 0.0f) || ! (life > 0.0f) || ! std::isfinite (size))
        return {};
    // Size 2.1 gives (2.1 - 1.5) / 0.25 = 2.4, which rounds to sprite 2 (core 2.0); sizes past 3.5
    // all take the last.
    const int i = std::clamp ((int) std::lround ((size - smallestCore) / sizeStep), 0, numSizes - 1);
    const auto& sprite = sprites[i];
    const int half = sprite.getWidth() / 2;
    // Whole physical pixels, so the framework blends the sprite without resampling it.
    const float x = std::floor (centre.x * scale) - (float) half;
    const float y = std::floor (centre.y * scale) - (float) half;
    // Checked well inside the int range before the cast.
    if (! std::isfinite (x) || ! std::isfinite (y) || std::abs (x) > 1.0e8f || std::abs (y) > 1.0e8f)
        return {};
    // An opacity reaches the blend as the alpha byte of a colour.
    return { &sprite, { (int) x, (int) y }, (int) juce::Colours::black.withAlpha (std::min (1.0f, life)).getAlpha(), i };
}

void SparkSprite::stamp (const juce::Image::BitmapData& pixels, juce::Rectangle<int> area, juce::Point<float> centre, float size, float life) const
{
    const auto s = stampFor (centre, size, life);
    if (s.image == nullptr)
        return;
    ImageBlend::image (pixels, area, *s.image, s.topLeft, s.alpha, &rowSpans[s.size]);
}

void SparkSprite::draw (juce::Graphics& g, juce::Point<float> centre, float size, float life) const
{
    const auto stamp = stampFor (centre, size, life);
    if (stamp.image == nullptr)
        return;
    // A life above 1 is held to full opacity, as in `stampFor`.
    g.setOpacity (std::min (1.0f, life));
    // topLeft is in physical pixels: the translation comes first, then the scale back to view
    // pixels.
    g.drawImageTransformed (*stamp.image, juce::AffineTransform::translation (stamp.topLeft.toFloat()).scaled (1.0f / scale));
}
} // namespace ui
