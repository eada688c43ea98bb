#pragma once

#include "ui/shell/LayerStack.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// The cached image of a control that lies over the header. The header blends it into its own
// flattened image over the glows, one pass for all, and marks it done: the control's own paint
// slot then draws nothing, where a cached image of the framework's would blend the whole image
// again on every tick of the glows. Where the header leaves it out (a glitch running, a pixel
// scale that puts it between pixels) it draws its image itself. Any repaint the control asks for
// renders it again, whole, at the next use.
class OverlayImage : public juce::CachedComponentImage
{
public:
    explicit OverlayImage (juce::Component& owner) : owner (owner) {}

    // The control rendered at a physical pixel scale.
    const LayerStack::Layer& layerAt (float scale);
    // The header blended the layer in the pass now painting: the next paint draws nothing.
    void markComposited() noexcept { composited = true; }
    int getRenders() const noexcept { return renders; }

    void paint (juce::Graphics&) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>&) override;
    void releaseResources() override;

private:
    void renderAt (float scale);

    juce::Component& owner;
    juce::Image image;
    LayerStack::Layer layer;
    float imageScale = 0.0f;
    bool valid = false, layerValid = false, composited = false;
    int renders = 0;
};
} // namespace ui
