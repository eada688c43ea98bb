#pragma once

#include "ui/controls/Knob.h"

namespace ui
{
// The tag under a modulated knob naming its sources ("L1", "L1 E2", "L1+2"). Dragging it up or
// down changes the amount of the knob's last slot, 120 pixels per unit, as one host gesture.
class Knob::Badge : public juce::Component, public juce::SettableTooltipClient
{
public:
    static constexpr float pixelsPerUnit = 120.0f;

    explicit Badge (Knob& owner);

    // The tag text for the knob's modulations.
    static juce::String textFor (const std::vector<Modulation>& modulations);

    // Shows "<source name> <amount>%" in the knob's label strip.
    void showAmountReadout (float amount);

    // The amount readout for a source that fits a label strip `width` pixels wide in the readout
    // font: the full name ("Aftertouch -100%"), else the tag ("AT -100%"), else the amount alone.
    static juce::String readoutText (int source, float amount, float width);

    bool isDragging() const noexcept { return dragging; }

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    juce::RangedAudioParameter* amountParameter() const;

    Knob& knob;
    int dragSlot = -1;
    int dragSource = 0;
    float startAmount = 0.0f;
    bool dragging = false;
};
} // namespace ui
