/*
 * Turns images into planes of red, green, blue and a per-pixel keep factor, then flattens placed
 * layers row by row over a flat ground colour into an opaque target. Each row is built in the
 * stack's own 16-bit row buffers, one per channel. Each layer is blended over it in list order,
 * and the row is written out with full alpha. The row buffers are reused across calls.
 */
#include "ui/shell/LayerStack.h"

namespace ui
{
LayerStack::Layer::Layer (const juce::Image& image)
{
    // An invalid image leaves the layer's planes empty.
    if (! image.isValid())
        return;
    const auto argb = image.convertedToFormat (juce::Image::ARGB);
    width = argb.getWidth();
    height = argb.getHeight();
    const auto size = (size_t) width * (size_t) height;
    red.resize (size);
    green.resize (size);
    blue.resize (size);
    keep.resize (size);
    const juce::Image::BitmapData pixels (argb, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < height; ++y)
    {
        const auto* row = reinterpret_cast<const juce::PixelARGB*> (pixels.getLinePointer (y));
        for (int x = 0; x < width; ++x)
        {
            const auto i = (size_t) y * (size_t) width + (size_t) x;
            red[i] = row[x].getRed();
            green[i] = row[x].getGreen();
            blue[i] = row[x].getBlue();
            // Keep is how much of what lies below survives this pixel. Alpha 255 gives 1, so 200 ×
            // 1 >> 8 = 0 and nothing shows through. Alpha 0 gives 256, so the pixel below is kept
            // whole.
            keep[i] = (std::uint16_t) (256 - row[x].getAlpha());
        }
    }
}

namespace
{
// One plane of a row: the framework's blend of premultiplied pixels, clamped as it clamps.
void blendPlane (std::uint16_t* __restrict row, const std::uint8_t* __restrict source, const std::uint16_t* __restrict keep, int count)
{
    for (int i = 0; i < count; ++i)
    {
        // The product fits 16 bits, since 255 × 256 = 65280. For example, row 200 under source 100
        // at alpha 127 (keep 129) gives 25800 >> 8 = 100, and 100 + 100 = 200.
        const auto v = (std::uint16_t) (source[i] + ((std::uint16_t) (row[i] * keep[i]) >> 8));
        row[i] = v > 255 ? 255 : v;
    }
}
} // namespace

void LayerStack::flatten (juce::Image& target, juce::Rectangle<int> area, juce::Colour ground, std::initializer_list<Placed> layers)
{
    // Only the part of the area inside the target is written; an empty overlap writes nothing.
    area = area.getIntersection (target.getBounds());
    if (area.isEmpty())
        return;
    const auto width = (size_t) area.getWidth();
    // The row buffers only grow, so a narrower area reuses the first `width` entries.
    if (red.size() < width)
    {
        red.resize (width);
        green.resize (width);
        blue.resize (width);
    }
    juce::Image::BitmapData pixels (target, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                    juce::Image::BitmapData::writeOnly);
    const bool rgb = target.getFormat() == juce::Image::RGB;

    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        // Each row starts from the ground, and later layers in the list land over earlier ones.
        std::fill (red.begin(), red.begin() + (std::ptrdiff_t) width, ground.getRed());
        std::fill (green.begin(), green.begin() + (std::ptrdiff_t) width, ground.getGreen());
        std::fill (blue.begin(), blue.begin() + (std::ptrdiff_t) width, ground.getBlue());

        for (const auto& placed : layers)
        {
            const Layer* layer = placed.layer;
            if (layer == nullptr || ! layer->isValid())
                continue;
            const int ly = y - placed.topLeft.y;
            const int from = juce::jmax (area.getX(), placed.topLeft.x);
            const int to = juce::jmin (area.getRight(), placed.topLeft.x + layer->width);
            // This skips a layer with no row at this y or no columns inside the area.
            if (ly < 0 || ly >= layer->height || from >= to)
                continue;
            // Source indexes the layer's pixel at the first overlapping column; column indexes the
            // same spot in the row buffer.
            const auto source = (size_t) ly * (size_t) layer->width + (size_t) (from - placed.topLeft.x);
            const auto column = (size_t) (from - area.getX());
            const int count = to - from;
            blendPlane (red.data() + column, layer->red.data() + source, layer->keep.data() + source, count);
            blendPlane (green.data() + column, layer->green.data() + source, layer->keep.data() + source, count);
            blendPlane (blue.data() + column, layer->blue.data() + source, layer->keep.data() + source, count);
        }

        auto* line = pixels.getLinePointer (y - area.getY());
        // Both formats get alpha 255, so the flattened image is opaque.
        if (rgb)
        {
            auto* out = reinterpret_cast<juce::PixelRGB*> (line);
            for (size_t i = 0; i < width; ++i)
                out[i].setARGB (255, (juce::uint8) red[i], (juce::uint8) green[i], (juce::uint8) blue[i]);
        }
        else
        {
            auto* out = reinterpret_cast<juce::PixelARGB*> (line);
            for (size_t i = 0; i < width; ++i)
                out[i].setARGB (255, (juce::uint8) red[i], (juce::uint8) green[i], (juce::uint8) blue[i]);
        }
    }
}
} // namespace ui
