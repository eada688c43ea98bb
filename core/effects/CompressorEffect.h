#pragma once

#include "core/effects/Biquad.h"
#include "core/effects/FxContext.h"

// Peak compressor with two modes: clean (one linked band, 4:1 downward above a threshold set by
// the amount) and "ott" (three bands split at 120 Hz and 2.5 kHz, each compressed downward above
// -30 dB and raised upward below -42 dB).
struct CompressorEffect
{
    static constexpr FxType type = FxType::compressor;
    enum class Param : int { on, mode, amount, time, gain, mix, count };

    static constexpr float lowSplitHz = 120.0f, highSplitHz = 2500.0f;

    // Peak followers of the three bands; the clean mode uses the first.
    float envelope[3] {};
    // Per channel, each a fourth-order Linkwitz-Riley filter of two identical sections.
    struct Crossover
    {
        Biquad lowPass120[2], highPass120[2], lowPass2500[2], highPass2500[2];
    };
    Crossover crossover[2];   // [0] left, [1] right

    // Designs the crossovers for the rate; filter states and envelopes are kept.
    void prepare (float sampleRate);
    // Another rate while the sound goes on: what the effect holds carries over (see FxRack).
    void changeRate (float oldRate, float newRate);
    void reset();
    void process (float* left, float* right, int n, const FxContext& ctx);

    // Level of an envelope in dB.
    static float levelDb (float env) noexcept;
    // Gain in dB of one "ott" band at level v dB for the amount 0..1.
    static float bandGainDb (float v, float amount) noexcept;

private:
    void processClean (float* left, float* right, int n, float attack, float release, float makeUp,
                       float amount, float mix) noexcept;
    void processBands (float* left, float* right, int n, float attack, float release, float makeUp,
                       float amount, float mix) noexcept;
};
