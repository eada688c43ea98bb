#pragma once

#include "core/ParameterChoices.h"
#include "core/effects/HalfBandFir.h"

// 2x oversampling of one channel around a waveshaper with the half-band filter, run polyphase and
// a block at a time. Up: the filter sees each input doubled and followed by a zero, so of its 47
// taps only the 24 at odd distance from the centre meet a sample for the first output, and only the
// centre tap for the second (a plain delay). Down: of each pair of outputs only the second is kept,
// so only it is computed, from the 24 odd taps over the second shaped samples and the centre tap
// over the first. The taps between (exactly zero but for rounding) are skipped; every kept sum runs
// in the order of the direct form, oldest sample first.
struct HalfBandOversampler
{
    static constexpr int oddTaps = 24;         // taps at odd distance from the centre
    static constexpr int centreDelay = 11;     // the centre tap's delay in base-rate samples
    static constexpr int maxBlock = effectStep;

    float odd[oddTaps] {};    // odd[k]: the tap that meets the sample k steps back (k = 0 newest)
    float centre = 0.5f;
    float inputs[oddTaps - 1] {};     // the last 23 doubled inputs, oldest first
    float seconds[oddTaps - 1] {};    // the last 23 shaped second samples, oldest first
    float firsts[centreDelay] {};     // the last 11 shaped first samples, oldest first

    // Takes the taps of a designed filter; clears the histories.
    void design (const HalfBandFir& fir) noexcept;
    void clear() noexcept;

    // n (<= maxBlock) inputs to n pairs of samples at twice the rate.
    void upsample (const float* x, int n, float* first, float* second) noexcept;
    // n shaped pairs back to n samples at the base rate.
    void downsample (const float* first, const float* second, int n, float* out) noexcept;
};
