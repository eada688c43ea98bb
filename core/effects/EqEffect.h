#pragma once

#include "core/effects/Biquad.h"
#include "core/effects/FxContext.h"

// Three-band EQ: low shelf at 120 Hz, a peak at a movable frequency (Q 0.8) and a high shelf at
// 7 kHz, the same curve on both channels.
struct EqEffect
{
    static constexpr FxType type = FxType::eq;
    enum class Param : int { on, low, midFrequency, mid, high, count };

    Biquad lowShelf[2], peak[2], highShelf[2];   // [0] left, [1] right
    // The low, mid frequency, mid and high values the filters were designed for; -1 forces a redesign.
    float designedFor[4] { -1.0f, -1.0f, -1.0f, -1.0f };

    void prepare (float sampleRate);
    // Another rate while the sound goes on: what the effect holds carries over (see FxRack).
    void changeRate (float oldRate, float newRate);
    void reset();
    void process (float* left, float* right, int n, const FxContext& ctx);
};

// RBJ cookbook peaking filter with the EQ's fixed Q of 0.8.
void designPeakBiquad (Biquad& q, float sampleRate, float frequency, float gainDb);
