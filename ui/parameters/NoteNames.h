#pragma once

#include <juce_core/juce_core.h>

namespace ui
{
// MIDI note names with sharps and the octave number note / 12 - 1, so 60 is "C4" and 0 is "C-1".
// Notes outside 0..127 have no name (empty).
juce::String noteName (int note);

// The same without the octave: "C", "C#" ... "B".
juce::String pitchClassName (int note);
} // namespace ui
