#pragma once

#include "core/effects/FxContext.h"
#include "core/effects/SweptDelay.h"

// A short swept delay with saturated feedback; the delay never falls below 0.5 ms plus one
// sample. The right channel's LFO runs a quarter cycle after the left one's.
struct FlangerEffect : SweptDelay
{
    static constexpr FxType type = FxType::flanger;
    enum class Param : int { on, rate, depth, feedback, mix, count };

    void prepare (float newSampleRate) { SweptDelay::prepare (newSampleRate, 0.02f); }
    void process (float* left, float* right, int n, const FxContext& ctx);
};
