#pragma once

#include "generator/GeneratePreset.h"

#include <string>
#include <vector>

namespace sv
{

// Which parameters cannot change what a patch with these engine values (table order) plays:
// every setting of an oscillator, sub, noise source, filter, arpeggiator, chord or effect that is
// off; a synced LFO's free rate and a free LFO's division (the same for the delay's time); the
// amount of an empty warp slot; a modulation slot with no source, no destination, no amount or a
// destination that cannot sound; the settings of envelopes 2-4, the shapes of LFOs and the values
// of macros that no remaining slot reads. Conservative: a value is set aside only when the
// engine never reads it for this patch, or reads it only to feed something that is set aside.
// An unread LFO's timing stays, as its cycles pace the random draws the voices share.
std::vector<bool> silentParameters (const std::vector<float>& values);

// The patch as it sounds: its engine values with those that cannot sound set aside, as bytes. Two
// presets with equal keys play the same, sample for sample.
std::string presetSoundKey (const GeneratedPreset& preset);

} // namespace sv
