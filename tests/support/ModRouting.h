#pragma once

#include "core/engine/SynthEngine.h"

// Writing modulation slots the way the matrix page does: by destination id.
namespace modrouting
{
// Destination choice index of a parameter id, -1 when it is not a modulation destination.
inline int destinationChoice (const char* id)
{
    const auto& table = modDestinationTable();
    const int index = parameterIndexOf (id);
    for (size_t i = 1; i < table.size(); ++i)
        if (table[i] == index)
            return (int) i;
    return -1;
}

// Slot numbers count from 1, as on screen.
inline void route (SynthEngine& engine, int slot, int source, const char* destination, float amount)
{
    const int base = ParamIndex::modSlot1 + ParamIndex::modSlotStride * (slot - 1);
    engine.setParam (base + ParamIndex::modSrc, (float) source);
    engine.setParam (base + ParamIndex::modDst, (float) destinationChoice (destination));
    engine.setParam (base + ParamIndex::modAmt, amount);
}
} // namespace modrouting
