#pragma once

#include "core/effects/FxContext.h"
#include "core/effects/HalfBandOversampler.h"

// Waveshaping distortion: soft clip, hard clip, wavefold, tube and rectify run at twice the
// sample rate through half-band filters; bitcrush runs at the base rate with sample-and-hold.
struct DistortionEffect
{
    static constexpr FxType type = FxType::distortion;
    enum class Param : int { on, mode, drive, tone, mix, count };

    HalfBandOversampler oversampler[2];   // per channel: the up- and down-sampling half-band filters
    float toneState[2] {};        // one-pole low-pass after the shaper
    float dcIn[2] {}, dcOut[2] {}; // DC blocker after tube and rectify
    float held[2] {};             // crush: the sample being held
    float holdCounter = 0.0f;     // crush: samples since the last new sample

    void prepare (float sampleRate);
    void reset();
    void process (float* left, float* right, int n, const FxContext& ctx);
};
