#include "core/engine/ModMatrix.h"
#include "core/Parameters.h"

namespace ModMatrix
{
int sourceId (float sourceValue) noexcept
{
    if (! (sourceValue >= 1.0f && sourceValue < (float) numModSources))
        return modNone;
    return (int) sourceValue;
}

int destinationParameter (float destinationValue) noexcept
{
    const auto& table = modDestinationTable();
    if (! (destinationValue >= 1.0f && destinationValue < (float) table.size()))
        return -1;
    const int index = table[(size_t) (int) destinationValue];
    return index >= 0 && index < numParameters ? index : -1;
}

void evaluate (const float* paramValues, const float* sourceValues, float* offsets, int* touched,
               int& touchedCount) noexcept
{
    for (int i = 0; i < touchedCount; ++i)
        offsets[touched[i]] = 0.0f;
    touchedCount = 0;

    for (int slot = 0; slot < ParamIndex::numModSlots; ++slot)
    {
        const int base = ParamIndex::modSlot1 + ParamIndex::modSlotStride * slot;
        const int source = sourceId (paramValues[base + ParamIndex::modSrc]);
        if (source == modNone)
            continue;
        const int index = destinationParameter (paramValues[base + ParamIndex::modDst]);
        if (index < 0)
            continue;
        offsets[index] += paramValues[base + ParamIndex::modAmt] * sourceValues[source];
        touched[touchedCount++] = index;
    }
}
} // namespace ModMatrix
