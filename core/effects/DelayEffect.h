#pragma once

#include <algorithm>
#include <cstddef>

#include "core/effects/DelayLine.h"
#include "core/effects/FxContext.h"

// Stereo or ping-pong echo, tempo-synced or free, with a filtered and saturated feedback loop.
struct DelayEffect
{
    static constexpr FxType type = FxType::delay;
    enum class Param : int { on, sync, division, time, feedback, pingPong, tone, mix, count };

    DelayLine lines[2];              // 2.6 s each
    float lowPass[2] {}, highPass[2] {};
    double smoothedTime = 0.0;       // samples; 0 = unset, jumps to the target on the next step

    void prepare (float sampleRate);
    // Another rate while the sound goes on: what the effect holds carries over (see FxRack).
    void changeRate (float oldRate, float newRate);
    void reset();
    void process (float* left, float* right, int n, const FxContext& ctx);
};
