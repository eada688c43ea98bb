#include "ui/displays/LfoTrail.h"

#include "ui/render/ImageBlend.h"
#include "ui/render/OpaqueImage.h"
#include "ui/render/Shortcuts.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ui
{
namespace
{
// The trail's box rounded out to whole view pixels.
juce::Rectangle<int> boxOf (juce::Rectangle<float> trail)
{
    return { (int) std::floor (trail.getX()), (int) trail.getY(), (int) std::ceil (trail.getRight()) - (int) std::floor (trail.getX()),
             (int) trail.getHeight() };
}
} // namespace

void LfoTrail::draw (juce::Graphics& g, const juce::Image& under, float scale, juce::Rectangle<float> trail,
                     const juce::ColourGradient& gradient)
{
    if (! trail.isEmpty() && ! plainDrawing() && compose (under, gradient, scale, trail))
    {
        // The trail's box comes from the composed strip, the rest from the surface.
        const auto box = boxOf (trail);
        {
            juce::Graphics::ScopedSaveState state (g);
            g.excludeClipRegion (box);
            drawOpaqueImage (g, under, juce::AffineTransform::scale (1.0f / scale));
        }
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (box);
        drawOpaqueImage (g, strip, juce::AffineTransform::translation (box.getPosition().toFloat() * scale).scaled (1.0f / scale));
        return;
    }
    if (under.isValid())
        drawOpaqueImage (g, under, juce::AffineTransform::scale (1.0f / scale));
    if (! trail.isEmpty())
    {
        g.setGradientFill (gradient);
        g.fillRect (trail);
    }
}

bool LfoTrail::compose (const juce::Image& under, const juce::ColourGradient& gradient, float scale, juce::Rectangle<float> trail)
{
    // Only over an opaque surface at a whole pixel scale, where the trail's top and bottom lie on
    // whole pixels.
    if (under.getFormat() != juce::Image::RGB || scale < 1.0f || scale != std::round (scale) || trail.isEmpty())
        return false;
    const int s = (int) scale;
    const auto box = boxOf (trail) * s;
    if ((float) box.getY() != trail.getY() * scale || (float) box.getHeight() != trail.getHeight() * scale || box.isEmpty()
        || ! under.getBounds().contains (box))
        return false;

    // The framework fills one row, into an image of the box's width placed as the box lies in the
    // surface, so each pixel takes the colour and coverage the fill gives it anywhere in the window.
    if (row.getWidth() < box.getWidth())
        row = juce::Image (juce::Image::ARGB, box.getWidth(), 1, true);
    else
        row.clear (row.getBounds());
    {
        juce::Graphics rg (row);
        rg.addTransform (juce::AffineTransform::scale (scale).translated (-(float) box.getX(), -(float) box.getY()));
        rg.setGradientFill (gradient);
        rg.fillRect (trail);
    }
    if (strip.getWidth() < box.getWidth() || strip.getHeight() < box.getHeight())
        strip = juce::Image (juce::Image::RGB, std::max (box.getWidth(), strip.getWidth()), std::max (box.getHeight(), strip.getHeight()), false);
    const juce::Image::BitmapData from (under, juce::Image::BitmapData::readOnly), rowPixels (row, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData stripPixels (strip, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < box.getHeight(); ++y)
        std::memcpy (stripPixels.getLinePointer (y), from.getPixelPointer (box.getX(), box.getY() + y),
                     (size_t) (box.getWidth() * stripPixels.pixelStride));
    ImageBlend::rowDown (stripPixels, box.withZeroOrigin(), reinterpret_cast<const juce::PixelARGB*> (rowPixels.getLinePointer (0)));
    return true;
}
} // namespace ui
