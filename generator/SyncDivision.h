#pragma once

#include <array>

namespace sv
{

struct SyncDivisionRow
{
    const char* id;   // choice id of the LFO division parameter
    double beats;     // length of one cycle in beats
};

// Not sorted by length: the order decides ties in nearestSyncDivision.
const std::array<SyncDivisionRow, 13>& syncDivisionBeats();

// The division whose cycle is nearest (in log distance) to rateHz at the given tempo.
// A rate below 0.01 Hz counts as 0.01 Hz.
const char* nearestSyncDivision (double rateHz, double bpm);

} // namespace sv
