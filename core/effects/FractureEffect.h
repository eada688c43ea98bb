#pragma once

#include "core/XorShift.h"
#include "core/effects/FxContext.h"

// The fracture of the effects rack. Stand-in: passes audio through until the effect lands.
struct FractureEffect
{
    uint32_t rng = xorshiftSeed;   // the rack's own generator
    bool active = false;           // read by the effects page to draw the pattern
    int step = 0;

    void prepare (float sampleRate);
    void reset();
    void process (float* left, float* right, int n, const FxContext& ctx);
};
