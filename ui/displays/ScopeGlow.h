#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace ui
{
// The visualizer's scope trace as one image: a red and a blue copy of the trace pushed apart by
// the loudness, under the cyan glow (four widening halos) and its thin white core. Stroking the
// 600-point trace seven times built an edge table for each stroke, which was most of a playing
// frame; here the distance from every pixel near the trace to the nearest segment is worked out
// once, and each layer's coverage is read from it, so the halos keep their rounded joins and their
// widths at any slope. The image spans the whole view at its physical pixel scale, but a render
// touches only the pixels within the glow's reach of the trace, in tiles of a few columns each as
// tall as the trace runs there, and the draw blends only those tiles. Narrow tiles follow the
// trace closely, so little is blended that the glow does not reach. Buffers are kept across
// renders: one at an unchanged size and scale allocates nothing.
class ScopeGlow
{
public:
    static const juce::Colour red, blue;
    // Half the widths, in view pixels, of the two copies and of the cyan strokes, widest first,
    // then of the white core.
    static constexpr float copyHalfWidth = 0.7f;
    static constexpr float haloHalfWidths[4] = { 4.5f, 2.4f, 1.35f, 0.75f };
    static constexpr float coreHalfWidth = 0.2625f;

    // How far the two copies part: this many view pixels either side at the given loudness.
    static float split (float energy) noexcept { return 2.0f * energy + 1.0f; }

    // Renders a trace of `count` points (view pixels, x rising) for a view of width x height at a
    // physical pixel scale and loudness (0 to 1). Non-finite points are left out. A render for
    // the same points, loudness, size and scale as the last one does nothing.
    void render (const juce::Point<float>* points, int count, float width, float height, float scale, float energy);

    // Draws the last render into a view-sized context whose physical scale it was rendered at.
    void draw (juce::Graphics& g) const;
    // Blends the last render into the view's pixels (RGB or ARGB, at the scale it was rendered
    // at) as `draw` would (ImageBlend): the same pixels at a sixth of the cost, without a clip
    // region of a rectangle for each tile.
    void blendInto (const juce::Image::BitmapData& pixels) const;

    // The physical pixels the last render may have coloured, as tiles of `tileWidth` columns, and
    // the box around them (empty: nothing drawn); and the image.
    static constexpr int tileWidth = 8;
    const std::vector<juce::Rectangle<int>>& getTiles() const noexcept { return tiles; }
    juce::Rectangle<int> getArea() const noexcept { return area; }
    const juce::Image& getImage() const noexcept { return image; }

private:
    void resize (int pixelsWide, int pixelsHigh, float newScale);
    void clearArea();
    bool findTiles (const juce::Point<float>* points, int count, float energy);
    void buildDistances (const juce::Point<float>* points, int count);
    void buildLayers (float energy);
    void composite (float energy);

    juce::Image image;
    // Distance in physical pixels from each pixel of the area to the trace, capped at `reach`.
    std::vector<float> distance;
    // Per 1/16 physical pixel of distance: the glow's premultiplied colour (r, g, b, a) and the
    // coverage of a copy.
    std::vector<float> glowLayer, copyLayer;
    // The glow alone as finished pixels, for the many pixels no copy reaches.
    std::vector<juce::PixelARGB> glowPixels;
    std::vector<juce::Point<float>> lastPoints;
    // Each tile's rows as the segments reach them (empty ranges where none do), and the tiles
    // kept.
    std::vector<juce::Range<float>> tileRows;
    std::vector<juce::Rectangle<int>> tiles;
    juce::Rectangle<int> area;
    int pixelsWide = 0, pixelsHigh = 0;
    float scale = 0.0f, reach = 0.0f, lastEnergy = -1.0f, lastWidth = -1.0f, lastHeight = -1.0f;
};
} // namespace ui
