#pragma once

#include "ui/kit/FrameTimer.h"
#include "ui/shell/GlowSprite.h"
#include "ui/shell/HeaderState.h"
#include "ui/shell/LayerStack.h"
#include "ui/shell/OverlayImage.h"
#include "ui/shell/SignatureMask.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class SylvorProcessor;

namespace ui
{
// The banner across the top of the editor: drifting coloured glows, the signature picture drawn
// as a mask, the product and maker names and a gradient edge, with short colour-split glitches
// that come more often the louder the output is. Ticks every 33 ms from construction. The preset
// bar and the top-row buttons lie over its middle and right.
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
    // A sibling control that lies over the banner, later in the stacking than it: from now on it
    // keeps an image of itself, which the banner blends into its own over the glows (see
    // OverlayImage). Controls added do not overlap one another.
    void addOverlay (juce::Component& control);
    // The image control `index` (in the order added) keeps; null once it keeps another.
    OverlayImage* getOverlayImage (int index) const noexcept;
    // Off: every overlay draws its image itself, as a control with the framework's cached image
    // would (the header's look is the same either way).
    void setBlendsOverlays (bool shouldBlend);
    // The picture whose alpha channel is drawn; an invalid image leaves the picture out.
    void setImage (const juce::Image& newImage);
    const juce::Image& getImage() const noexcept { return image; }

    // How many passes have drawn the scan lines into the banner.
    int getScanLinePasses() const noexcept { return scanLinePasses; }
    // How often the still marks have been drawn into their layer.
    int getMarksRenders() const noexcept { return marksRenders; }
    // For the view the banner lies in, which draws scan lines (ScanLines) over every pass: from
    // the first call on, the banner draws them itself, into its flattened image, in a pass where
    // nothing else paints over it (no glitch running, every control over it blended in, a whole
    // pixel scale); this tells whether it did so in the pass now painting with `g`, so the view
    // leaves the banner out.
    bool drewScanLines (const juce::Graphics& g) noexcept;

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
    // Whether any sibling later in the stacking paints within `clip` (the banner's coordinates)
    // in this pass: any but the controls blended in and an idle drag overlay.
    bool paintedOver (juce::Rectangle<int> clip) const;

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
    struct Overlay
    {
        juce::Component::SafePointer<juce::Component> control;
        OverlayImage* image;   // owned by the control
        bool blended = false;  // in the pass now painting
    };
    std::vector<Overlay> overlays;
    bool blendsOverlays = true;
    std::vector<LayerStack::Placed> fineLayers;   // the marks and the overlays, for one paint
    juce::Image flat;
    juce::Image marks;
    float marksScale = 0.0f;
    // The gradient edge along the bottom at a pixel scale, from physical row `edgeTop` down.
    juce::Image edge;
    LayerStack::Layer edgeLayer;
    float edgeScale = 0.0f;
    int edgeTop = 0;
    int marksRenders = 0;
    // The view asked for the scan lines; the last pass drew them, and with which context.
    bool scanLinesWanted = false, scanLinesDrawn = false;
    const void* scanLinesContext = nullptr;
    int scanLinePasses = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Header)
};
} // namespace ui
