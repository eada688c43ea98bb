#pragma once

#include "ui/controls/Knob.h"

namespace ui
{
// One row of the knob menu: the source's name, a bipolar slider on the slot's amount and the
// amount as a percentage. Clicking it does not close the menu.
class Knob::AmountItem : public juce::PopupMenu::CustomComponent
{
public:
    AmountItem (juce::AudioProcessorValueTreeState& tree, int slot, int source);

    int getSlot() const noexcept { return slot; }
    int getSource() const noexcept { return source; }
    juce::Slider& getSlider() noexcept { return slider; }

    void getIdealSize (int& idealWidth, int& idealHeight) override;
    void resized() override;
    void paint (juce::Graphics&) override;

private:
    const int slot;
    const int source;
    PrimaryButtonSlider slider;
    std::unique_ptr<juce::SliderParameterAttachment> attachment;
};
} // namespace ui
