#pragma once

#include "core/Parameters.h"

namespace ui
{
// The display text of a parameter value: choice label, "On"/"Off", integers, frequencies in Hz or
// kHz, times in ms or s, dB, semitones and cents, and percentages for unitless values.
juce::String formatParameterValue (const ParamInfo& info, float value);

// A number with a fixed count of decimals, rounded to nearest with halves away from zero at zero
// decimals. With `withSign` a "+" leads positive numbers; a number that rounds to zero shows no
// sign at all.
juce::String formatNumber (double value, int decimals, bool withSign);

// An amount of -1..1 as a signed whole percentage, for example "+85%" or "-25%".
juce::String formatSignedPercent (float amount);
} // namespace ui
