#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// A modulation source as a small pill in its colour, with a grip and its label: drag it onto any
// knob to modulate that knob; while the mouse is over it, the knobs it already modulates are
// ringed. The label is also the component property "label".
class SourceChip : public juce::Component, public juce::SettableTooltipClient
{
public:
    SourceChip (int sourceId, const juce::String& label);

    int getSourceId() const noexcept { return sourceId; }
    const juce::String& getLabel() const noexcept { return label; }
    bool isHovered() const noexcept { return hovered; }

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    const int sourceId;
    const juce::String label;
    bool hovered = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SourceChip)
};
} // namespace ui
