#include "core/engine/ModMatrix.h"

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

    forEachSlot (paramValues, [&] (int source, int index, float amount)
    {
        offsets[index] += amount * sourceValues[source];
        touched[touchedCount++] = index;
    });
}
} // namespace ModMatrix
