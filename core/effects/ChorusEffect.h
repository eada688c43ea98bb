#pragma once

#include "core/effects/DelayLine.h"
#include "core/effects/FxContext.h"

// Two swept voices per channel read from a 50 ms line: one around 11 ms, one around 15.07 ms,
// swept in opposite phase; the right channel's LFO runs a quarter cycle after the left one's.
struct ChorusEffect
{
    static constexpr FxType type = FxType::chorus;
    enum class Param : int { on, rate, depth, mix, count };

    DelayLine lines[2];
    double phase = 0.0;            // free-running LFO, 0..1
    float sampleRate = 48000.0f;

    void prepare (float newSampleRate);
    // Another rate while the sound goes on: what the effect holds carries over (see FxRack).
    void changeRate (float oldRate, float newRate);
    void reset();
    void process (float* left, float* right, int n, const FxContext& ctx);
};
