#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace ui
{
// The LFO editor's kept images at the display's pixel scale: the plot (screen, grid, curve,
// points and curve handles), and, with an opaque layer of the parent behind the editor, the plot
// over that layer (opaque, so a frame blits it instead of blending) and the same with the texts.
// While an LFO runs only its playhead moves, and a frame draws one of them with the playhead over
// it. The framework draws every image.
class LfoEditorSurfaces
{
public:
    // The parent's opaque layer at a pixel scale (its pixel (0, 0) at the parent's origin) and a
    // count that changes whenever the parent renders it again.
    struct Behind
    {
        const juce::Image* layer = nullptr;
        int renders = 0;
    };

    // What the plot shows: any change draws it again.
    struct PlotKey
    {
        int lfo = -1, shape = -1, selected = -1, handle = -1, version = -1, width = 0, height = 0;
        float scale = 0.0f;

        bool operator== (const PlotKey& o) const noexcept
        {
            return lfo == o.lfo && shape == o.shape && selected == o.selected && handle == o.handle && version == o.version
                   && width == o.width && height == o.height && scale == o.scale;
        }
    };

    // What the texts say: any change writes them again.
    struct TextKey
    {
        int lfo = -1, shape = -1;
        float rate = 0.0f, division = 0.0f, sync = 0.0f;

        bool operator== (const TextKey& o) const noexcept
        {
            return lfo == o.lfo && shape == o.shape && rate == o.rate && division == o.division && sync == o.sync;
        }
    };

    using Painter = std::function<void (juce::Graphics&)>;

    // Brings the images up to date for the editor at `bounds` in its parent, at a pixel scale.
    void update (float scale, juce::Rectangle<int> bounds, const PlotKey& plotKey, const Painter& paintPlot, Behind behind,
                 const TextKey& textKey, const Painter& paintTexts);
    // Drops the images made over a layer behind (which changed hands).
    void forgetSurfaces() noexcept;

    // Null when there is nothing to draw (no size) or nothing behind.
    const juce::Image& getPlot() const noexcept { return plot; }
    const juce::Image& getSurface() const noexcept { return surface; }
    const juce::Image& getLabelledSurface() const noexcept { return labelledSurface; }

private:
    // What the surface was made of.
    struct SurfaceKey
    {
        int plotRenders = -1, behindRenders = -1, x = 0, y = 0;

        bool operator== (const SurfaceKey& o) const noexcept
        {
            return plotRenders == o.plotRenders && behindRenders == o.behindRenders && x == o.x && y == o.y;
        }
    };

    juce::Image plot, surface, labelledSurface;
    PlotKey plotKey;
    SurfaceKey surfaceKey;
    TextKey textKey;
    int plotRenders = 0, surfaceRenders = 0, labelledFor = -1;
};
} // namespace ui
