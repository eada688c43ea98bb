#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace ui
{
// Flattens an opaque ground and layers of premultiplied pixels, each at whole physical pixels,
// into an opaque RGB image that one untransformed blit then puts on the screen: where the
// framework would fill the ground and blend each layer over it pixel by pixel in a loop of its
// own, this blends a row's bytes in place, which the compiler turns into wide vector steps. The
// arithmetic is the framework's blend of an image drawn at whole pixels (each channel
// d = s + d (256 - a) / 256), so the flattened pixels are exactly what the separate draws make.
class LayerStack
{
public:
    // A premultiplied ARGB image split into its colours, in the RGB image's byte order, and its
    // alpha once for each of them; invalid when made from an invalid image.
    class Layer
    {
    public:
        Layer() = default;
        explicit Layer (const juce::Image& image);

        bool isValid() const noexcept { return width > 0 && height > 0; }
        int getWidth() const noexcept { return width; }
        int getHeight() const noexcept { return height; }

    private:
        friend class LayerStack;
        int width = 0, height = 0;
        std::vector<std::uint8_t> colour, alpha;   // three bytes a pixel each
        // Each row's columns from its first to its last pixel that is not fully transparent
        // (empty rows: 0, 0); blending the clear pixels around them would change nothing.
        std::vector<std::pair<int, int>> spans;
    };

    struct Placed
    {
        const Layer* layer;          // null or invalid: left out
        juce::Point<int> topLeft;    // in the target's pixels
    };

    // Rows darkened over everything else, as a fill of black at this alpha over each would darken
    // them (each channel d = d (256 - alpha) / 256): row y when (y + phase) mod period < height.
    // A period of 0 darkens nothing.
    struct RowShade
    {
        int alpha, period, height, phase;
    };

    // Writes the ground with the layers over it, in their order, into `area` of the target, an RGB
    // image (any other is left alone); pixels outside the area keep what they had.
    void flatten (juce::Image& target, juce::Rectangle<int> area, juce::Colour ground, std::initializer_list<Placed> layers)
    {
        flatten (target, area, ground, layers.begin(), layers.end(), 1, nullptr, nullptr);
    }

    // The same with a coarse stack first: the ground and `coarse` (placed in pixels `factor` times
    // the target's) flattened at that size and each pixel spread over factor x factor target
    // pixels, then `fine` over them at the target's pixels. For smooth layers such as soft glows,
    // which look the same a little coarser and then cost a square of the factor less.
    void flatten (juce::Image& target, juce::Rectangle<int> area, juce::Colour ground, std::initializer_list<Placed> coarse,
                  int factor, const std::vector<Placed>& fine, RowShade shade = { 0, 0, 0, 0 })
    {
        flatten (target, area, ground, coarse.begin(), coarse.end(), factor, fine.data(), fine.data() + fine.size(), shade);
    }
    void flatten (juce::Image& target, juce::Rectangle<int> area, juce::Colour ground, std::initializer_list<Placed> coarse,
                  int factor, std::initializer_list<Placed> fine, RowShade shade = { 0, 0, 0, 0 })
    {
        flatten (target, area, ground, coarse.begin(), coarse.end(), factor, fine.begin(), fine.end(), shade);
    }
    void flatten (juce::Image& target, juce::Rectangle<int> area, juce::Colour ground, const Placed* coarseBegin,
                  const Placed* coarseEnd, int factor, const Placed* fineBegin, const Placed* fineEnd, RowShade shade = { 0, 0, 0, 0 });

private:
    // A row of the ground; a coarse row flattened; the same spread to the target's pixels.
    std::vector<std::uint8_t> groundRow, coarseRow, spreadRow;
};
} // namespace ui
