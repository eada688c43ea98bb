#pragma once

#include "core/resampling/CascadeTaps.h"

// Takes a signal rendered at 2, 4 or 8 times the output rate back down to the output rate, with
// everything from 0.5 x the output rate up kept out of the result (at least 85 dB down), so that
// what lies above the output band in the fast signal is removed instead of folding into it.
//
// Stages: a half-band filter per octave above 2x (8x -> 4x, 4x -> 2x), then a long linear-phase
// low-pass at 2x whose band edge sits just below the output Nyquist. Every factor delays its input
// by the same whole number of output samples (latency), so two downsamplers of different factors
// fed the same waveform come out aligned and can be crossfaded. State lives in fixed arrays:
// nothing allocates, and a copy is an independent downsampler.
class CascadeDownsampler
{
public:
    static constexpr int maxFactor = 8;
    static constexpr int maxBlock = 16;   // output samples per call
    static constexpr int latency = 35;    // output samples, every factor

    // 2, 4 or 8 (anything else is 2); clears the state.
    void setFactor (int newFactor) noexcept;
    int factor() const noexcept { return currentFactor; }
    // Silence in the history.
    void reset() noexcept;
    // Makes the history that of the other downsampler times gain (same factor assumed).
    void copyScaled (const CascadeDownsampler& other, float gain) noexcept;

    // in holds n x factor() samples, out receives n (n <= maxBlock).
    void process (const float* in, float* out, int n) noexcept;

    // Lengths of the stages' tap arrays (padded to whole vectors).
    static constexpr int halfBandTaps8 = CascadeTaps::halfBand8Length, halfBandTaps4 = CascadeTaps::halfBand4Length,
                         finalTaps = CascadeTaps::finalLength;

private:
    int currentFactor = 2;
    // Each stage's history (length taps - 1) followed by the samples of this call.
    float stage8[halfBandTaps8 - 1 + maxBlock * 8] {};
    float stage4[halfBandTaps4 - 1 + maxBlock * 4] {};
    float stage2[finalTaps - 1 + maxBlock * 2] {};
};
