#pragma once

#include "core/effects/DelayLine.h"
#include "core/effects/FxContext.h"

// A short swept delay with saturated feedback; the delay never falls below 0.5 ms plus one
// sample. The right channel's LFO runs a quarter cycle after the left one's.
struct FlangerEffect
{
    static constexpr FxType type = FxType::flanger;
    enum class Param : int { on, rate, depth, feedback, mix, count };

    DelayLine lines[2];
    double phase = 0.0;            // free-running LFO, 0..1
    float sampleRate = 48000.0f;

    void prepare (float newSampleRate);
    // Another rate while the sound goes on: what the effect holds carries over (see FxRack).
    void changeRate (float oldRate, float newRate);
    void reset();
    void process (float* left, float* right, int n, const FxContext& ctx);
};
