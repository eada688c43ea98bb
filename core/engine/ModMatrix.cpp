/*
 * Decodes each slot's raw source and destination values into ids, and sums the slots into
 * per-parameter offsets. The slots are read either straight from the parameter values or from a
 * cached list of the active slots.
 */
#include "core/engine/ModMatrix.h"

namespace ModMatrix
{
int sourceId (float sourceValue) noexcept
{
    // The negated test also rejects NaN; a value such as 3.7 truncates to source 3.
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

void ActiveSlots::update (const float* paramValues) noexcept
{
    count = 0;
    sourcesRead = 0;
    forEachSlot (paramValues, [this] (int s, int index, float a)
    {
        source[count] = s;
        parameter[count] = index;
        amount[count] = a;
        ++count;
        sourcesRead |= 1u << s;
    });
}

void evaluate (const ActiveSlots& slots, const float* sourceValues, float* offsets, int* touched,
               int& touchedCount) noexcept
{
    // Only the entries the last pass wrote are zeroed, so offsets of removed slots do not linger
    // and the whole array need not be cleared. A destination listed twice is simply zeroed twice.
    for (int i = 0; i < touchedCount; ++i)
        offsets[touched[i]] = 0.0f;
    touchedCount = slots.count;
    for (int i = 0; i < slots.count; ++i)
    {
        const int index = slots.parameter[i];
        offsets[index] += slots.amount[i] * sourceValues[slots.source[i]];
        touched[i] = index;
    }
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
