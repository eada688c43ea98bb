#pragma once

#include "core/effects/FxContext.h"
#include "core/effects/SweptDelay.h"

// Two swept voices per channel read from a 50 ms line: one around 11 ms, one around 15.07 ms,
// swept in opposite phase; the right channel's LFO runs a quarter cycle after the left one's.
struct ChorusEffect : SweptDelay
{
    static constexpr FxType type = FxType::chorus;
    enum class Param : int { on, rate, depth, mix, count };

    void prepare (float newSampleRate) { SweptDelay::prepare (newSampleRate, 0.05f); }
    void process (float* left, float* right, int n, const FxContext& ctx);
};
