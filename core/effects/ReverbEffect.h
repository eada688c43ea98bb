#pragma once

#include <algorithm>
#include <cstddef>

#include "core/dsp/DcBlocker.h"
#include "core/effects/DelayLine.h"
#include "core/effects/FxContext.h"

// Pre-delay, four series all-pass diffusers and an eight-line feedback delay network mixed by a
// Hadamard matrix, with damping in every line and two slowly modulated lines.
struct ReverbEffect
{
    static constexpr FxType type = FxType::reverb;
    enum class Param : int { on, size, decay, damp, preDelay, width, mix, count };

    static constexpr int numLines = 8, numDiffusers = 4;

    DelayLine lines[numLines];          // 200 ms each
    DelayLine preDelay;                 // 210 ms
    DelayLine diffusers[numDiffusers];  // 20 ms each
    float damping[numLines] {};
    float lfoPhase = 0.0f;
    // The network's long feedback piles up any offset or subsonic drift in its input into a tail
    // that sits off centre for seconds: the input passes a blocker first.
    DcBlocker inputBlocker;
    float dcPole = DcBlocker::poleFor (48000.0);

    void prepare (float sampleRate);
    // Another rate while the sound goes on: what the effect holds carries over (see FxRack).
    void changeRate (float oldRate, float newRate);
    void reset();
    void process (float* left, float* right, int n, const FxContext& ctx);
};
