#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace ui
{
// The sum of the raw amounts of every slot with a source that aims at the parameter, and their
// number in `count`. Unclamped: callers limit it as they need. A parameter that is no modulation
// destination gives 0 with a count of 0.
float modulationSum (juce::AudioProcessorValueTreeState& tree, int parameterIndex, int& count);
} // namespace ui
