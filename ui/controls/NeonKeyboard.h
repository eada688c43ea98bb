#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

namespace ui
{
// The on-screen keyboard; the main view sets its range, key width and colours. Until its own key
// drawing is built, keys are faint outlines and held keys light up.
class NeonKeyboard : public juce::MidiKeyboardComponent
{
public:
    NeonKeyboard (juce::MidiKeyboardState& state, Orientation orientation);

    void drawWhiteNote (int midiNoteNumber, juce::Graphics&, juce::Rectangle<float> area, bool isDown, bool isOver,
                        juce::Colour lineColour, juce::Colour textColour) override;
    void drawBlackNote (int midiNoteNumber, juce::Graphics&, juce::Rectangle<float> area, bool isDown, bool isOver,
                        juce::Colour noteFillColour) override;
};
} // namespace ui
