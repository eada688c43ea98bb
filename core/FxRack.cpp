/*
 * Stores the rate and then resets the rack's state.
 */
#include "core/FxRack.h"

void FxRack::prepare (float newSampleRate)
{
    sampleRate = newSampleRate;
    reset();
}

void FxRack::reset() {}

void FxRack::process (float*, float*, int, const FxContext&) {}
