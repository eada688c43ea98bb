#pragma once

#include "ui/render/LayerStack.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// The cached image of a control that lies over an opaque component which blends it into its own
// flattened image (the header's compositing, see HeaderCompositor), one pass for all, and then
// says so: the control's own paint slot draws nothing in that pass, where a cached image of the
// framework's would blend the whole image again on every tick of what lies under it. In a pass
// where it was not blended in (with plain drawing, see Shortcuts.h, in none), it draws its image
// itself through the framework, as a cached image of the framework's would. Any repaint the
// control asks for renders it again, whole, at the next use.
class OverlayImage : public juce::CachedComponentImage
{
public:
    explicit OverlayImage (juce::Component& owner) : owner (owner) {}

    // The control rendered at a physical pixel scale.
    const LayerStack::Layer& layerAt (float scale);
    // Whether the image reached the screen another way in the pass now painting: then the next
    // paint of the control draws nothing.
    void setDrawnElsewhere (bool drawn) noexcept { drawnElsewhere = drawn; }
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
    bool valid = false, layerValid = false, drawnElsewhere = false;
    int renders = 0;
};
} // namespace ui
