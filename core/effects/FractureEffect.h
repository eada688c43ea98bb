#pragma once

#include "core/dsp/RelaxedAtomic.h"

#include "core/dsp/XorShift.h"
#include "core/effects/FxContext.h"

#include <algorithm>
#include <cstddef>
#include <vector>

// Tempo-grid slice repeater. It records its input continuously; on each grid cell a chance draw
// decides whether the most recent slice loops (possibly reversed or pitched) until the next cell.
struct FractureEffect
{
    static constexpr FxType type = FxType::fracture;
    enum class Param : int { on, grid, slice, chance, reverse, pitch, mix, count };

    uint32_t rng = xorshiftSeed;   // the rack's own generator
    // The processor publishes both after every block for the effects page.
    RelaxedAtomic<bool> active { false };
    RelaxedAtomic<int> step { 0 };    // grid cell counter 0..15

    std::vector<float> capture[2]; // 4 s per channel, sized in prepare
    int writeIndex = 0;            // shared by both capture buffers
    double gridCounter = 0.0;
    int sliceStart = 0;
    int sliceLength = 1;
    double readPosition = 0.0;
    double rate = 1.0;
    bool reverse = false;
    float gate = 0.0f;
    // A slice cut anywhere in a wave holds an offset of its own, which looping it turns into a
    // steady DC and a thump at every new slice: the loop plays the slice less its mean.
    float sliceMean[2] {};

    // 4 s per channel.
    static size_t captureLength (float sampleRate) noexcept { return std::max<size_t> ((size_t) (int) (sampleRate * 4.0f), 1); }
    void prepare (float sampleRate);
    // Another rate while the sound goes on: what the effect holds carries over (see FxRack).
    void changeRate (float oldRate, float newRate);
    void reset();
    void process (float* left, float* right, int n, const FxContext& ctx);
};
