#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// A modulation source that can be dragged onto a knob. Until dragging is built it shows its
// outline and label.
class SourceChip : public juce::Component, public juce::SettableTooltipClient
{
public:
    SourceChip (int sourceId, const juce::String& label);

    int getSourceId() const noexcept { return sourceId; }
    const juce::String& getLabel() const noexcept { return label; }

    void paint (juce::Graphics&) override;

private:
    const int sourceId;
    const juce::String label;
};
} // namespace ui
