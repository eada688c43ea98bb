#pragma once

#include "core/Parameters.h"
#include "core/engine/SynthEngine.h"

// Setting an engine up the way the pages and the documents do: parameters by id, modulation slots
// by destination id. The tests and the benchmarks share it.
namespace enginetest
{
inline void setParam (SynthEngine& engine, const char* id, float value)
{
    engine.setParam (parameterIndexOf (id), value);
}

// Slot numbers count from 1, as on screen.
inline void route (SynthEngine& engine, int slot, int source, const char* destination, float amount)
{
    const int base = ParamIndex::modSlot1 + ParamIndex::modSlotStride * (slot - 1);
    engine.setParam (base + ParamIndex::modSrc, (float) source);
    engine.setParam (base + ParamIndex::modDst, (float) destinationChoice (parameterIndexOf (destination)));
    engine.setParam (base + ParamIndex::modAmt, amount);
}
} // namespace enginetest
