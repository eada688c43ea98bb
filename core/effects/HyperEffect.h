#pragma once

#include "core/XorShift.h"
#include "core/effects/FxContext.h"

// The hyper of the effects rack. Stand-in: passes audio through until the effect lands.
struct HyperEffect
{
    void prepare (float sampleRate);
    void reset();
    void process (float* left, float* right, int n, const FxContext& ctx);
};
