#pragma once

#include "core/dsp/DcBlocker.h"
#include "core/effects/DelayedDry.h"
#include "core/effects/FxContext.h"
#include "core/resampling/HalfBandStage.h"
#include "core/resampling/SteepDownsampler.h"
#include "core/resampling/SteepUpsampler.h"

// Waveshaping distortion: soft clip, hard clip, wavefold, tube and rectify run at eight times the
// sample rate (up through a steep low-pass and two half-band stages, down the same way); hard clip
// and rectify, whose curves have corners, and soft clip and tube, whose flanks grow steep at high
// drive, through their antiderivatives (the shaper's mean over each step between two oversampled
// samples) so that they alias little. The dry signal is
// delayed by the wet path's latency so that a partial mix does not comb, and switching the effect on
// or off glides into or out of that delay (DelayedDry). Bitcrush runs at the base rate with
// sample-and-hold and no delay.
struct DistortionEffect
{
    static constexpr FxType type = FxType::distortion;
    enum class Param : int { on, mode, drive, tone, mix, count };
    static constexpr int oversampling = 8;

    // The wet path's latency in base-rate samples, to within a thirty-second.
    static constexpr int latency = 78;

    // Per channel, from the base rate up: the steep first stage, then two short ones whose
    // transition bands may be wide since only the base band has to survive; down the same short
    // stages and the steep downsampler.
    using SecondStage = HalfBandStage<12, 2 * effectStep>;
    using ThirdStage = HalfBandStage<8, 4 * effectStep>;
    static_assert (SteepUpsampler::maxBlock >= effectStep && SteepDownsampler::maxBlock >= effectStep,
                   "a whole step up and down in one call");
    SteepUpsampler upsampler[2];
    SecondStage second[2];
    ThirdStage third[2];
    SteepDownsampler downsampler[2];
    DelayedDry<latency> dry;      // the dry signal, delayed to meet the wet one
    float lastInput[2] {};        // the previous oversampled input to the shaper
    float toneState[2] {};        // crush: the one-pole low-pass after the hold
    float toneIntegrator[2] {};   // the other modes: the one-pole's state at the oversampled rate
    float dcIn[2] {}, dcOut[2] {}; // the DC blocker of tube and rectify
    DcBlocker dcBlocker[2];       // soft, hard, fold and crush: a 5 Hz blocker for what lopsided input makes
    float held[2] {};             // crush: the sample being held
    float holdCounter = 0.0f;     // crush: samples since the last new sample
    float dcPole = DcBlocker::poleFor (48000.0);
    float shapedDcPole = 0.995f;  // tube and rectify: a 38 Hz corner at any rate

    void prepare (float sampleRate);
    // Another rate while the sound goes on: what the effect holds carries over (see FxRack).
    void changeRate (float oldRate, float newRate);
    void reset();
    void process (float* left, float* right, int n, const FxContext& ctx) { run (left, right, n, ctx, true); }
    // While the rack has the effect off: the dry line takes the input, and a switch off fades out.
    void processSwitchedOff (float* left, float* right, int n, const FxContext& ctx) { run (left, right, n, ctx, false); }

private:
    void run (float* left, float* right, int n, const FxContext& ctx, bool on);
};
