/*
 * Blends premultiplied ARGB images, or one repeated row, into locked bitmap data. The public
 * functions clip the area, reject unsupported formats and choose the destination pixel type. The
 * templates then walk each row, optionally narrowed to the image's coloured span, and call the
 * framework's per-pixel blend.
 */
#include "ui/render/ImageBlend.h"

#include "ui/render/Shortcuts.h"

#include <algorithm>

namespace ui
{
namespace
{
template <typename DestPixel>
void blendImage (const juce::Image::BitmapData& into, juce::Rectangle<int> area, const juce::Image::BitmapData& source,
                 juce::Point<int> at, int opacity, const std::vector<juce::Range<int>>* spans)
{
    // The framework scales a row's pixels by its coverage of a whole pixel (255) times the
    // opacity plus one, and blends them unscaled once that rounds to full.
    const auto runAlpha = (juce::uint32) ((255 * (opacity + 1)) >> 8);
    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        int x0 = area.getX(), x1 = area.getRight();
        if (spans != nullptr)
        {
            // Spans are indexed by image row, so y is shifted back by at.y. The span's columns are
            // shifted by at.x into destination columns and then intersected with the area.
            const auto& span = (*spans)[(size_t) (y - at.y)];
            x0 = std::max (x0, span.getStart() + at.x);
            x1 = std::min (x1, span.getEnd() + at.x);
        }
        if (x0 >= x1)
            continue;
        auto* dest = reinterpret_cast<DestPixel*> (into.getPixelPointer (x0, y));
        const auto* src = reinterpret_cast<const juce::PixelARGB*> (source.getPixelPointer (x0 - at.x, y - at.y));
        const int count = x1 - x0;
        // For example, opacity 128 gives 255 * 129 >> 8 = 128 and takes the scaled path. Opacity
        // 254 gives 254 and 255 gives 255; neither is below 0xfe, so both blend unscaled.
        if (runAlpha < 0xfe)
        {
            for (int i = 0; i < count; ++i)
                dest[i].blend (src[i], runAlpha);
        }
        else
        {
            // A clear pixel leaves the destination as it is.
            for (int i = 0; i < count; ++i)
                if (src[i].getNativeARGB() != 0)
                    dest[i].blend (src[i]);
        }
    }
}

// Every row of the area blends the same source row, so `row` must hold at least area.getWidth()
// pixels.
template <typename DestPixel>
void blendRowDown (const juce::Image::BitmapData& into, juce::Rectangle<int> area, const juce::PixelARGB* row)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        auto* dest = reinterpret_cast<DestPixel*> (into.getPixelPointer (area.getX(), y));
        for (int i = 0; i < area.getWidth(); ++i)
            dest[i].blend (row[i]);
    }
}
} // namespace

void ImageBlend::image (const juce::Image::BitmapData& into, juce::Rectangle<int> area, const juce::Image& image,
                        juce::Point<int> at, int opacity, const std::vector<juce::Range<int>>* spans)
{
    if (! image.isValid() || image.getFormat() != juce::Image::ARGB || opacity <= 0)
        return;
    // The area is clipped both to the destination and to the image placed at `at`, so every pixel
    // read or written lies inside both.
    area = area.getIntersection ({ into.width, into.height }).getIntersection (image.getBounds() + at);
    if (area.isEmpty())
        return;
    const juce::Image::BitmapData source (image, juce::Image::BitmapData::readOnly);
    // Destination formats other than RGB and ARGB are left untouched. Opacity above 255 is capped
    // at 255.
    if (into.pixelFormat == juce::Image::RGB)
        blendImage<juce::PixelRGB> (into, area, source, at, std::min (opacity, 255), spans);
    else if (into.pixelFormat == juce::Image::ARGB)
        blendImage<juce::PixelARGB> (into, area, source, at, std::min (opacity, 255), spans);
}

void ImageBlend::rowDown (const juce::Image::BitmapData& into, juce::Rectangle<int> area, const juce::PixelARGB* row)
{
    // rowDown does not clip: an area that reaches outside the destination draws nothing at all.
    if (area != area.getIntersection ({ into.width, into.height }) || area.isEmpty())
        return;
    if (into.pixelFormat == juce::Image::RGB)
        blendRowDown<juce::PixelRGB> (into, area, row);
    else if (into.pixelFormat == juce::Image::ARGB)
        blendRowDown<juce::PixelARGB> (into, area, row);
}
} // namespace ui
