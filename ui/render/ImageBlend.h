#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace ui
{
// Premultiplied ARGB pixels blended straight into an image's pixels (RGB or ARGB) with the
// framework's own pixel blend (PixelRGB / PixelARGB::blend), as the framework blends an image it
// draws untransformed at whole pixels: each channel d = s + d (256 - a) / 256, with s first scaled
// by the opacity when that is below full. Where the editor composes a frame in an image of its own
// this spares a framework draw for each piece (a clip region and an edge table, and every clear
// pixel blended). At full opacity the pixels are the framework's to the bit; below it, within one
// level (the framework scales the first pixel of each row of a clipped draw a little differently).
struct ImageBlend
{
    // The pixels of `image` (its top-left at `at` in `into`'s pixels) that fall within `area`, at
    // an opacity of 0 to 255. With `spans`, row y of the image is blended only between the columns
    // spans[y] gives (those that hold any colour).
    static void image (const juce::Image::BitmapData& into, juce::Rectangle<int> area, const juce::Image& image,
                       juce::Point<int> at, int opacity = 255, const std::vector<juce::Range<int>>* spans = nullptr);

    // The same row of pixels, `area.getWidth()` of them, blended into every row of `area`: a fill
    // that is the same all the way down, such as a horizontal gradient over a rectangle.
    static void rowDown (const juce::Image::BitmapData& into, juce::Rectangle<int> area, const juce::PixelARGB* row);
};
} // namespace ui
