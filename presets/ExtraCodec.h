#pragma once

#include "core/FxTypes.h"
#include "core/dsp/LfoShape.h"
#include "core/wavetable/UserTable.h"

#include <juce_core/juce_core.h>

// The parts of a sound that are not parameters (user wavetables, drawn LFO shapes, effect order)
// as they travel in the "extra" object of state and user preset documents.

// Largest absolute sample of the table, at least 0.000001; non-finite samples are ignored.
float tablePeak (const UserTable& table);

// Standard Base64 of every sample as a signed 16-bit little-endian integer scaled so that
// `scale` becomes 32767.
juce::String encodeTableData (const UserTable& table, float scale);

// The table held by a "data" text: at most `frames` (and never more than UserTable::maxFrames)
// whole frames. Invalid Base64 gives a table without frames. Any finite positive scale is taken
// as it is (the harmonic tools make tables far louder than 1, and the playable table is
// normalised anyway); a scale that is not finite, zero or negative counts as 1.
UserTable decodeUserTable (const juce::String& name, const juce::String& data, int frames, float scale);

// x, y and curve each equal as floats (a NaN never equals anything).
bool lfoPointEqual (const LfoPoint& a, const LfoPoint& b);

// The effect order a document lists, repaired into a permutation of the twelve types: known ids
// in their first occurrence, then every missing type in type order. Anything not an array gives
// the type order.
void readFxOrder (const juce::var& list, int order[numFxTypes]);
