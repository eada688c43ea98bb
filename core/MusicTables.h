#pragma once

#include "core/Parameters.h"

// Musical lookup tables shared by the engine, the effects, the documents and the editor.
// Division and chord lookups clamp their index into the table.

const std::vector<ParamChoice>& syncDivisions();
const std::vector<ParamChoice>& routeChoices();

float syncDivisionBars (int index);
float delayDivisionBars (int index);
float fractureGridBars (int index);
float fractureSliceBars (int index);

constexpr int numChordTypes = 14;

// One chord of the chord memory: up to six intervals in semitones above the played key. A constant
// table, so the audio thread never builds anything when the first chord is played.
struct ChordShape
{
    int count;
    int intervals[6];

    constexpr size_t size() const noexcept { return (size_t) count; }
    constexpr int operator[] (size_t i) const noexcept { return intervals[i]; }
    constexpr const int* begin() const noexcept { return intervals; }
    constexpr const int* end() const noexcept { return intervals + count; }
};

const ChordShape& chordIntervals (int chordType);
