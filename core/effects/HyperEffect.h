#pragma once

#include "core/effects/DelayLine.h"
#include "core/effects/FxContext.h"

// Stereo dimension effect: six detuned, slowly swept taps (even taps read the left input, odd
// taps the right one) summed per side, and each side fed the other side's delayed sum.
struct HyperEffect
{
    static constexpr FxType type = FxType::hyper;
    enum class Param : int { on, detune, rate, size, mix, count };
    static constexpr int numTaps = 6;

    DelayLine inputLines[2];       // 60 ms, left and right input
    DelayLine outputLines[2];      // 30 ms, left and right tap sums
    double tapPhases[numTaps] { 0.0, 1.0 / 6.0, 2.0 / 6.0, 3.0 / 6.0, 4.0 / 6.0, 5.0 / 6.0 };   // reset spreads them again
    float sampleRate = 48000.0f;

    void prepare (float newSampleRate);
    // Another rate while the sound goes on: what the effect holds carries over (see FxRack).
    void changeRate (float oldRate, float newRate);
    void reset();
    void process (float* left, float* right, int n, const FxContext& ctx);
};
