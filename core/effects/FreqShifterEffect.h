#pragma once

#include "core/effects/FxContext.h"

// Single-sideband frequency shifter: two chains of four second-order all-passes whose outputs
// are 90 degrees apart across the audio band (the first chain taken one sample late) feed a
// quadrature oscillator. A positive shift moves every partial up, a negative one down.
struct FreqShifterEffect
{
    static constexpr FxType type = FxType::freqshift;
    enum class Param : int { on, shift, feedback, mix, count };
    static constexpr int numSections = 4;

    // One section: y[n] = a^2 (x[n] + y[n-2]) - x[n-2].
    struct Section
    {
        float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
    };

    struct Channel
    {
        Section chainA[numSections];
        Section chainB[numSections];
        float previousA = 0.0f;    // chain A's output of the previous sample
        float feedback = 0.0f;
    };

    Channel channels[2];
    double phase = 0.0;            // oscillator, 0..1
    float sampleRate = 48000.0f;

    void prepare (float newSampleRate);
    // Another rate while the sound goes on: what the effect holds carries over (see FxRack).
    void changeRate (float oldRate, float newRate);
    void reset();
    void process (float* left, float* right, int n, const FxContext& ctx);
};
