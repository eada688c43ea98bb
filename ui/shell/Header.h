#pragma once

#include "ui/render/FrameTimer.h"
#include "ui/render/LayerStack.h"
#include "ui/shell/GlowSprite.h"
#include "ui/shell/HeaderState.h"
#include "ui/shell/SignatureMask.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class SylvorProcessor;

namespace ui
{
class HeaderCompositor;

// The banner across the top of the editor: drifting coloured glows, the signature picture drawn
// as a mask, the product and maker names and a gradient edge, with short colour-split glitches
// that come more often the louder the output is. Ticks every 33 ms from construction. The preset
// bar and the top-row buttons lie over its middle and right; in the main view a HeaderCompositor
// blends them and the scan lines into the banner's image.
class Header : public juce::Component, public FrameTimer
{
public:
    static constexpr int timerIntervalMs = 33;

    explicit Header (SylvorProcessor& processor);
    ~Header() override;

    // Advances the animation with the output's left peak and repaints what it moved: each glow
    // that moved by a physical pixel over where it was and where it is, and the marks while a
    // glitch runs and once after it. Before the first paint the whole banner.
    void timerCallback() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    HeaderState& getState() noexcept { return state; }
    // The picture whose alpha channel is drawn; an invalid image leaves the picture out.
    void setImage (const juce::Image& newImage);
    const juce::Image& getImage() const noexcept { return image; }
    // Given by the compositor of the view the banner lies in, for as long as it lives.
    void setCompositor (HeaderCompositor* newCompositor) noexcept { compositor = newCompositor; }

    // How often the still marks have been drawn into their layer.
    int getMarksRenders() const noexcept { return marksRenders; }

    // The area glow `index` (0 to 2) covers now, in view pixels, as last painted at its pixel scale;
    // empty before the first paint.
    juce::Rectangle<int> getGlowArea (int index) const noexcept;
    // The marks (picture, separator, product and maker names) lie within this many pixels of the
    // left edge.
    static constexpr int marksWidth = 270;

private:
    // The picture, the separator and the two names: from a layer between glitches, directly while
    // one runs.
    void paintMarks (juce::Graphics&, float h);
    // The glows, the marks' layer and the flattened image for a pixel scale, made again when the
    // scale, the size or the picture changed.
    void prepareLayers (float scale);
    juce::Point<float> glowCentre (int index) const noexcept;
    // Where glow `index` lies now in physical pixels at its sprite's scale; empty before a paint.
    juce::Rectangle<int> glowPixels (int index) const noexcept;
    void paintSignature (juce::Graphics&);
    void paintTitle (juce::Graphics&, float h) const;
    void paintEdge (juce::Graphics&, float w, float h) const;
    // The ground, the glows and (between glitches) the marks drawn by the framework one over
    // another, for plain drawing (Shortcuts.h): the same pixels as the flattened image.
    void paintLayersPlainly (juce::Graphics&, bool glitching);

    SylvorProcessor& processor;
    juce::Image image;
    HeaderState state;
    // The picture resampled and the glows rendered for the display's pixel scale, rebuilt when
    // that scale or the size changes.
    SignatureMask mainMask, haloMask;
    GlowSprite glows[3];
    // The ground, the glows and (between glitches) the marks flattened at physical pixels into
    // one opaque image, so a tick costs one blit of what moved.
    LayerStack stack;
    LayerStack::Layer glowLayers[3], marksLayer;
    int glowFactor = 1;   // physical pixels a glow pixel spreads over, across and down
    // The glows spread over those squares, for plain drawing, made when first needed.
    juce::Image spreadGlows[3];
    HeaderCompositor* compositor = nullptr;
    std::vector<LayerStack::Placed> fineLayers;   // the marks and the controls over them, for one paint
    juce::Image flat;
    juce::Image marks;
    float marksScale = 0.0f;
    // The gradient edge along the bottom at a pixel scale, from physical row `edgeTop` down.
    juce::Image edge;
    LayerStack::Layer edgeLayer;
    float edgeScale = 0.0f;
    int edgeTop = 0;
    int marksRenders = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Header)
};
} // namespace ui
