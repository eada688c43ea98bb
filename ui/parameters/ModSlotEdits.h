#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace ui
{
// The amount a new route starts with.
inline constexpr float newRouteAmount = 0.35f;

// Routes `source` to modulation destination entry `destination` (1..98) at `amount` in the first
// slot whose source is none, writing amount, destination and source in that order, each as one
// gesture, so the slot turns active only once it is complete. Nothing is written when the same
// source already reaches that destination, when every slot is in use or when either is no entry.
// Returns the slot written, or -1.
int addModulation (juce::AudioProcessorValueTreeState& tree, int source, int destination, float amount = newRouteAmount);

// Sets the slot's source, destination and amount to 0, in that order (the slot turns inactive first).
void clearModulation (juce::AudioProcessorValueTreeState& tree, int slot);
} // namespace ui
