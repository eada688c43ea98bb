#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace ui
{
// Writes a real value to parameter `index` of the table as one complete host gesture (begin, set
// the range-snapped value, end), so it reaches the host and the undo history as one step.
// An index outside the table writes nothing.
void setParameterValue (juce::AudioProcessorValueTreeState& tree, int index, float value);

// Sets a real value, snapped to the parameter's range, notifying the host; for controls that
// hold a gesture open over a drag.
void setParameterInGesture (juce::RangedAudioParameter& parameter, float value);
} // namespace ui
