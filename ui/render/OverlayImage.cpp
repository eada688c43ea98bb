/*
 * Keeps the control's whole rendering as one ARGB image at the last physical scale used, plus a
 * layer built from it on demand. renderAt repaints the control only when an invalidation or a new
 * scale has made the image stale, and it then marks the layer stale so layerAt rebuilds it.
 */
#include "ui/render/OverlayImage.h"

#include <cmath>

namespace ui
{
void OverlayImage::renderAt (float scale)
{
    if (valid && scale == imageScale)
        return;
    image = juce::Image (juce::Image::ARGB, juce::jmax (1, (int) std::ceil ((float) owner.getWidth() * scale)),
                         juce::jmax (1, (int) std::ceil ((float) owner.getHeight() * scale)), true);
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        owner.paintEntireComponent (g, true);
    }
    imageScale = scale;
    valid = true;
    layerValid = false;
    ++renders;
}

const LayerStack::Layer& OverlayImage::layerAt (float scale)
{
    renderAt (scale);
    if (! layerValid)
    {
        layer = LayerStack::Layer (image);
        layerValid = true;
    }
    return layer;
}

void OverlayImage::paint (juce::Graphics& g)
{
    if (drawnElsewhere)
    {
        // A pass that blended the image elsewhere skips exactly one paint, and the flag clears for
        // the next.
        drawnElsewhere = false;
        return;
    }
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    renderAt (scale);
    // The colour's alpha is the opacity the image is blended at, so the control's own alpha
    // carries over.
    g.setColour (juce::Colours::black.withAlpha (owner.getAlpha()));
    g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / scale));
}

bool OverlayImage::invalidateAll()
{
    valid = false;
    return true;
}

bool OverlayImage::invalidate (const juce::Rectangle<int>&)
{
    valid = false;
    return true;
}

void OverlayImage::releaseResources()
{
    image = {};
    layer = {};
    valid = layerValid = false;
}
} // namespace ui
