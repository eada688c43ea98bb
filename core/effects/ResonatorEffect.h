#pragma once

#include "core/dsp/DcBlocker.h"
#include "core/effects/DelayLine.h"
#include "core/effects/FxContext.h"

// Bank of eight feedback combs (four per channel) tuned to the held notes. The right-hand combs
// are detuned by the spread; lengths glide towards each new tuning and keep ringing at the last
// one after the keys are released.
struct ResonatorEffect
{
    static constexpr FxType type = FxType::resonator;
    enum class Param : int { on, octave, decay, bright, spread, mix, count };

    static constexpr int combsPerChannel = 4;
    static constexpr int numCombs = 2 * combsPerChannel;   // 0-3 left, 4-7 right
    static constexpr float lineSeconds = 0.1f;

    DelayLine lines[numCombs];
    float loopState[numCombs] {};
    float lengths[numCombs] {};   // samples; 0 = not tuned yet, or not since the rate changed
    float tunedHz[numCombs] {};   // the pitch each comb was last tuned to; 0 = never tuned
    // The loop length each comb aims at, with the period, feedback and brightness it was worked
    // out for: it is worked out again only when one of them moves.
    float aimPeriod[numCombs] {}, aimFeedback[numCombs] {}, aimBrightness[numCombs] {};
    float aimDelay[numCombs] {};
    // The saturating loops turn lopsided input into an offset, and the combs ring at 0 Hz as at
    // their pitch: a 5 Hz blocker per channel takes it out of what they give back.
    DcBlocker dcBlocker[2];
    float dcPole = DcBlocker::poleFor (48000.0);

    // Sizes the lines; the combs keep their tuning and take it up again at the new rate.
    void prepare (float sampleRate);
    // Another rate while the sound goes on: what the effect holds carries over (see FxRack).
    void changeRate (float oldRate, float newRate);
    void reset();
    void process (float* left, float* right, int n, const FxContext& ctx);
};
