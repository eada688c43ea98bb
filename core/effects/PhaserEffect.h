#pragma once

#include "core/effects/FxContext.h"

// Six first-order all-passes per channel with saturated feedback, swept from 220 Hz up to 4.5
// octaves higher. The all-pass coefficient is recomputed every 16 samples; the right channel's
// LFO runs a quarter cycle after the left one's.
struct PhaserEffect
{
    static constexpr FxType type = FxType::phaser;
    enum class Param : int { on, rate, depth, feedback, mix, count };
    static constexpr int numStages = 6;

    float stages[2][numStages] {};
    float feedbackState[2] {};
    double phase = 0.0;            // free-running LFO, 0..1
    float sampleRate = 48000.0f;

    void prepare (float newSampleRate);
    void reset();
    void process (float* left, float* right, int n, const FxContext& ctx);
};
