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
const std::vector<int>& chordIntervals (int chordType);
