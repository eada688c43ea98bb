#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

namespace ui
{
// The on-screen keyboard with the editor's own keys: dark white keys that fill with cyan from
// below when held or under the mouse (a cyan bar at the foot of a held key) and carry their octave
// on every C, and glossy black keys that light magenta. The main view sets its range, key width
// and colours; the colour arguments of the drawing calls are not used.
class NeonKeyboard : public juce::MidiKeyboardComponent
{
public:
    NeonKeyboard (juce::MidiKeyboardState& state, Orientation orientation);

    void drawWhiteNote (int midiNoteNumber, juce::Graphics&, juce::Rectangle<float> area, bool isDown, bool isOver,
                        juce::Colour lineColour, juce::Colour textColour) override;
    void drawBlackNote (int midiNoteNumber, juce::Graphics&, juce::Rectangle<float> area, bool isDown, bool isOver,
                        juce::Colour noteFillColour) override;

    // The label of a C key ("C4" for note 60); empty for every other note.
    static juce::String keyLabel (int midiNoteNumber);
};
} // namespace ui
