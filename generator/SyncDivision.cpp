/*
 * Maps a free LFO rate to the nearest tempo division by comparing cycle lengths in beats.
 */
#include "generator/SyncDivision.h"

#include <algorithm>
#include <cmath>

namespace sv
{

const std::array<SyncDivisionRow, 13>& syncDivisionBeats()
{
    static const std::array<SyncDivisionRow, 13> rows { {
        { "4bar", 16.0 }, { "2bar", 8.0 }, { "1bar", 4.0 }, { "1_2", 2.0 }, { "1_4d", 1.5 },
        { "1_4", 1.0 }, { "1_4t", 2.0 / 3.0 }, { "1_8d", 0.75 }, { "1_8", 0.5 }, { "1_8t", 1.0 / 3.0 },
        { "1_16", 0.25 }, { "1_16t", 1.0 / 6.0 }, { "1_32", 0.125 },
    } };
    return rows;
}

const char* nearestSyncDivision (double rateHz, double bpm)
{
    const double beatsPerSecond = bpm / 60.0;
    // At 120 BPM and 2 Hz, 2 beats per second over 2 Hz gives 1 beat per cycle, so "1_4" matches
    // exactly.
    const double beatsPerCycle = beatsPerSecond / std::max (rateHz, 0.01);

    double best = 1.0e9;
    const char* result = "1_4";
    for (const auto& row : syncDivisionBeats())
    {
        const double ratio = row.beats / beatsPerCycle;
        const double distance = std::abs (std::log (ratio));
        // The strict comparison keeps the earliest row among equally near ones.
        if (distance < best)
        {
            best = distance;
            result = row.id;
        }
    }
    return result;
}

} // namespace sv
