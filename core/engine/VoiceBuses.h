#pragma once

#include "core/ParameterChoices.h"

// The three stereo buses a voice mixes its sources into for one control sub-block: the two filter
// buses and the direct bus that bypasses both filters.
struct VoiceBuses
{
    static constexpr int maxSamples = controlBlock;

    float filter1[2][maxSamples];
    float filter2[2][maxSamples];
    float direct[2][maxSamples];
    bool parallel = false;

    void clear (int n) noexcept;

    // Adds a source's stereo sub-block into the bus its route names: both filters means half into
    // each in parallel routing, all into filter 1 in serial routing (which then feeds filter 2);
    // anything outside the list goes to filter 1.
    void routeToBus (SourceRoute route, const float* left, const float* right, int n) noexcept;
};
