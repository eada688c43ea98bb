#pragma once

#include "core/XorShift.h"
#include "core/effects/FxContext.h"

// The frequency shifter of the effects rack. Stand-in: passes audio through until the effect lands.
struct FreqShifterEffect
{
    void prepare (float sampleRate);
    void reset();
    void process (float* left, float* right, int n, const FxContext& ctx);
};
