/*
 * Keeps three images for the LFO editor, each rebuilt only when its key changes: the plot, the
 * surface (what lies behind the editor with the plot over it, opaque RGB) and the labelled surface
 * (a copy of the surface with the texts). Each key holds the render count of the image below it,
 * so a rebuilt plot forces a new surface and a new surface a new labelled copy. forgetSurfaces
 * drops the two composites and leaves the plot.
 */
#include "ui/displays/LfoEditorSurfaces.h"

#include <cmath>

namespace ui
{
void LfoEditorSurfaces::update (float scale, juce::Rectangle<int> bounds, const PlotKey& key, const Painter& paintPlot,
                                Behind behind, const TextKey& texts, const Painter& paintTexts)
{
    // Device pixels, rounded up: a width of 101 at scale 1.5 gives 152.
    const int w = (int) std::ceil ((float) bounds.getWidth() * scale), h = (int) std::ceil ((float) bounds.getHeight() * scale);
    if (plot.isNull() || ! (key == plotKey))
    {
        plotKey = key;
        // Cleared first, so a zero size leaves a null plot; the count still rises so the images
        // above are rebuilt.
        plot = {};
        ++plotRenders;
        if (w > 0 && h > 0)
        {
            plot = juce::Image (juce::Image::ARGB, w, h, true);
            juce::Graphics g (plot);
            g.addTransform (juce::AffineTransform::scale (scale));
            paintPlot (g);
        }
    }

    // A composite needs both the layer behind and a plot; without either both composites go.
    if (behind.layer == nullptr || behind.layer->isNull() || plot.isNull())
    {
        forgetSurfaces();
        return;
    }

    // The same steps the window takes when it paints the parent and then the editor over it, so
    // the surface holds the very pixels a see-through editor would leave.
    const SurfaceKey under { plotRenders, behind.renders, bounds.getX(), bounds.getY() };
    if (surface.isNull() || ! (under == surfaceKey))
    {
        surfaceKey = under;
        ++surfaceRenders;
        surface = juce::Image (juce::Image::RGB, w, h, true);
        juce::Graphics g (surface);
        g.addTransform (juce::AffineTransform::scale (scale));
        // The layer is in the parent's device pixels; scaling by 1 / scale and shifting by the
        // editor's position lines up the part that lies behind it.
        g.drawImageTransformed (*behind.layer, juce::AffineTransform::scale (1.0f / scale)
                                                   .translated (-(float) bounds.getX(), -(float) bounds.getY()));
        g.drawImageTransformed (plot, juce::AffineTransform::scale (1.0f / scale));
    }

    // Relabels when the surface was rebuilt or the texts' values changed.
    if (labelledSurface.isNull() || labelledFor != surfaceRenders || ! (texts == textKey))
    {
        textKey = texts;
        labelledFor = surfaceRenders;
        // A copy, so the texts never reach the unlabelled surface the playhead uses near them.
        labelledSurface = surface.createCopy();
        juce::Graphics g (labelledSurface);
        g.addTransform (juce::AffineTransform::scale (scale));
        paintTexts (g);
    }
}

void LfoEditorSurfaces::forgetSurfaces() noexcept
{
    surface = {};
    labelledSurface = {};
}
} // namespace ui
