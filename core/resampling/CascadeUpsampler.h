#pragma once

#include "core/resampling/CascadeTaps.h"

// Raises a signal to 2, 4 or 8 times its rate with the images of its band kept out (at least 85 dB
// down): the same filters as the CascadeDownsampler, run the other way (the long low-pass from 1x
// to 2x, then a half-band per octave). A warp that reads another oscillator at a higher internal
// rate reads it through one of these: a plain line between samples would leave images near the
// output rate's multiples that the warp turns into inharmonic tones. Fixed arrays only.
class CascadeUpsampler
{
public:
    static constexpr int maxBlock = 16;   // input samples per call

    // 2, 4 or 8 (anything else is 2); clears the state.
    void setFactor (int newFactor) noexcept;
    int factor() const noexcept { return currentFactor; }
    void reset() noexcept;

    // in holds n samples (n <= maxBlock), out receives n x factor().
    void process (const float* in, float* out, int n) noexcept;

    // How late the output comes, in input samples: the same for 2x, 4x and 8x (the filters'
    // own delays, 31.5, 34.75 and 35.875, are made up to it at the fast rate), so that two rates
    // of one source line up.
    static constexpr int latency = 36;
    static double latencyFor (int) noexcept { return (double) latency; }

private:
    int currentFactor = 2;
    float stage1[CascadeTaps::finalPhaseLength - 1 + maxBlock] {};
    float stage2[CascadeTaps::halfBand4PhaseLength - 1 + maxBlock * 2] {};
    float stage4[CascadeTaps::halfBand8PhaseLength - 1 + maxBlock * 4] {};
    // The last fast samples, held back to make the filters' delay up to `latency`.
    static constexpr int maxHold = 9;
    float held[maxHold] {};
};
