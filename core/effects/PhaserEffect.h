#pragma once

#include "core/dsp/DcBlocker.h"
#include "core/effects/DelayedDry.h"
#include "core/effects/FxContext.h"
#include "core/resampling/HalfBandStage.h"

// Six first-order all-passes per channel with saturated feedback, swept from 220 Hz up to 4.5
// octaves higher. The all-pass coefficient is recomputed every 16 samples; the right channel's
// LFO runs a quarter cycle after the left one's.
//
// Below 88.2 kHz the all-passes and the mix run at twice the rate. A bilinear all-pass turns its
// phase ever faster as the Nyquist frequency nears, and the feedback waits one sample, a time that
// halves as the rate doubles: at one rate alone the blend of dry and swept signals above a few
// kilohertz and the places of the feedback's peaks would move with the rate. At twice 44.1 or 48
// kHz both are as at 96 kHz to within a fraction of a decibel. Only the swept signal goes up and
// down; the dry one waits for it in a delay line of the filters' latency and is mixed in at the
// base rate, so a mix of 0 passes the input as it was, only later. Switching the effect on or off
// glides into or out of that delay, and fades the swept signal in or out (DelayedDry).
struct PhaserEffect
{
    static constexpr FxType type = FxType::phaser;
    enum class Param : int { on, rate, depth, feedback, mix, count };
    static constexpr int numStages = 6;
    static constexpr float oversamplingBelow = 88200.0f;

    // A long half-band filter: flat to 0.45 of the base rate, so the dry signal keeps its top.
    using Oversampler = HalfBandStage<50, effectStep>;
    // Up and down through it delay by this many base-rate samples.
    static constexpr int latency = (Oversampler::numTaps - 1) / 2;

    float stages[2][numStages] {};
    float feedbackState[2] {};
    double phase = 0.0;            // free-running LFO, 0..1
    float sampleRate = 48000.0f;
    int factor = 1;                // the all-passes' rate over the base rate: 1 or 2
    Oversampler oversampler[2];    // per channel, up and down
    DelayedDry<latency> dry;       // the dry signal, delayed while oversampling
    // The saturated feedback turns a lopsided wave into an offset: the swept signal passes a
    // blocker before it is mixed.
    DcBlocker wetBlocker[2];
    float dcPole = DcBlocker::poleFor (48000.0);

    void prepare (float newSampleRate);
    void reset();
    void process (float* left, float* right, int n, const FxContext& ctx) { run (left, right, n, ctx, true); }
    // While the rack has the effect off: the dry line takes the input, and a switch off fades out.
    void processSwitchedOff (float* left, float* right, int n, const FxContext& ctx) { run (left, right, n, ctx, false); }

private:
    void run (float* left, float* right, int n, const FxContext& ctx, bool on);
};
