#pragma once

#include "ui/shell/GlowSprite.h"
#include "ui/shell/HeaderState.h"
#include "ui/shell/SignatureMask.h"

#include <juce_gui_basics/juce_gui_basics.h>

class SylvorProcessor;

namespace ui
{
// The banner across the top of the editor: drifting coloured glows, the signature picture drawn
// as a mask, the product and maker names and a gradient edge, with short colour-split glitches
// that come more often the louder the output is. Ticks every 33 ms from construction. The preset
// bar and the top-row buttons lie over its middle and right.
class Header : public juce::Component, public juce::Timer
{
public:
    static constexpr int timerIntervalMs = 33;

    explicit Header (SylvorProcessor& processor);
    ~Header() override;

    // Advances the animation with the output's left peak and repaints.
    void timerCallback() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    HeaderState& getState() noexcept { return state; }
    // The picture whose alpha channel is drawn; an invalid image leaves the picture out.
    void setImage (const juce::Image& newImage);
    const juce::Image& getImage() const noexcept { return image; }

    // How often the still marks have been drawn into their layer.
    int getMarksRenders() const noexcept { return marksRenders; }
    // The marks (picture, separator, product and maker names) lie within this many pixels of the
    // left edge.
    static constexpr int marksWidth = 270;

private:
    // The picture, the separator and the two names: from a layer between glitches, directly while
    // one runs.
    void paintMarks (juce::Graphics&, float h);
    void paintGlows (juce::Graphics&, float w, float h);
    void paintSignature (juce::Graphics&);
    void paintTitle (juce::Graphics&, float h) const;
    void paintEdge (juce::Graphics&, float w, float h) const;

    SylvorProcessor& processor;
    juce::Image image;
    HeaderState state;
    // The picture resampled and the glows rendered for the display's pixel scale, rebuilt when
    // that scale or the size changes.
    SignatureMask mainMask, haloMask;
    GlowSprite glows[3];
    juce::Image marks;
    float marksScale = 0.0f;
    int marksRenders = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Header)
};
} // namespace ui
