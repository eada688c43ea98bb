#pragma once

#include "core/FxTypes.h"
#include "core/ParameterChoices.h"

// One effect's parameter block, read with that effect's own Param enum: the on switch first, then
// the effect's parameters in the parameter table's order.
template <typename Param>
struct FxBlock
{
    const float* values = nullptr;

    float operator[] (Param param) const noexcept { return values[static_cast<int> (param)]; }
};

// Everything an effect reads for one step of at most effectStep samples.
struct FxContext
{
    const float* values = nullptr;   // every effect's parameter block, in table order, after global modulation
    float sampleRate = 48000.0f;
    float tempo = 120.0f;
    const int* notes = nullptr;      // the engine's held-note stack, newest first
    int noteCount = 0;
    bool playing = false;
    double ppq = 0.0;                // quarter-note position at the step's first sample

    template <typename Param>
    FxBlock<Param> block (FxType type) const noexcept { return { values + fxFirstParamOffset ((int) type) }; }
    bool switchedOff (FxType type) const noexcept { return values[fxFirstParamOffset ((int) type)] < 0.5f; }

    // Tempo-synced lengths never go below 20 BPM.
    float samplesPerBar() const noexcept { return 60.0f / (tempo > 20.0f ? tempo : 20.0f) * sampleRate * 4.0f; }
};
