#pragma once

#include "core/dsp/ResamplingTaps.h"

// Raises a signal to 2, 4 or 8 times its rate with the images of its band kept out (at least
// 85 dB down): the same filters as the Decimator, run the other way (the long low-pass from 1x to
// 2x, then a half-band per octave). A warp that reads another oscillator at a higher internal rate
// reads it through one of these: a plain line between samples would leave images near the output
// rate's multiples that the warp turns into inharmonic tones. Fixed arrays only.
class Interpolator
{
public:
    static constexpr int maxBlock = 16;   // input samples per call

    // 2, 4 or 8 (anything else is 2); clears the state.
    void setFactor (int newFactor) noexcept;
    int factor() const noexcept { return currentFactor; }
    void reset() noexcept;

    // in holds n samples (n <= maxBlock), out receives n x factor().
    void process (const float* in, float* out, int n) noexcept;

    // How late the output comes, in input samples: 31.5, 34.75 and 35.875 for 2x, 4x and 8x.
    static double latencyFor (int factor) noexcept;

private:
    int currentFactor = 2;
    float stage1[ResamplingTaps::finalPhaseLength - 1 + maxBlock] {};
    float stage2[ResamplingTaps::halfBand4PhaseLength - 1 + maxBlock * 2] {};
    float stage4[ResamplingTaps::halfBand8PhaseLength - 1 + maxBlock * 4] {};
};
