#pragma once

#include "core/ModSource.h"
#include "core/Parameters.h"

#include <cstdint>

// The 32-slot modulation matrix. Each slot adds amount x source value to its destination's offset
// on the normalised (knob travel) scale; offsets of one destination add up unclamped.
namespace ModMatrix
{
constexpr int maxTouched = 32;

// The slots that take part (source and destination both set), in slot order, with what they read.
// The engine lists them once per render block from the raw parameter values, which do not change
// while it renders; the voices, the global modulation and the effects then walk only these.
struct ActiveSlots
{
    int count = 0;
    int source[ParamIndex::numModSlots] {};
    int parameter[ParamIndex::numModSlots] {};
    float amount[ParamIndex::numModSlots] {};
    uint32_t sourcesRead = 0;   // bit s is set when some slot reads source s

    void update (const float* paramValues) noexcept;
    bool reads (int sourceId) const noexcept { return ((sourcesRead >> sourceId) & 1u) != 0; }

    // Calls visit (source, parameterIndex, amount) for every active slot in slot order.
    template <typename Visit>
    void forEach (Visit&& visit) const noexcept
    {
        for (int i = 0; i < count; ++i)
            visit (source[i], parameter[i], amount[i]);
    }
};

// Clears the offsets written by the previous pass (listed in touched), then evaluates every slot
// from the raw parameter values and the 22 source values. A source outside 1..21 or a destination
// outside the destination table counts as none.
void evaluate (const float* paramValues, const float* sourceValues, float* offsets, int* touched,
               int& touchedCount) noexcept;

// The same over slots already listed.
void evaluate (const ActiveSlots& slots, const float* sourceValues, float* offsets, int* touched,
               int& touchedCount) noexcept;

// The parameter a slot modulates (-1 for none), from its raw destination value.
int destinationParameter (float destinationValue) noexcept;

// The slot's source id (0 for none), from its raw source value.
int sourceId (float sourceValue) noexcept;

// Calls visit (source, parameterIndex, amount) for every slot, in slot order, whose source and
// destination are both set. The matrix, the global modulation and the effect modulation all read
// the slots this way.
template <typename Visit>
void forEachSlot (const float* paramValues, Visit&& visit) noexcept
{
    for (int slot = 0; slot < ParamIndex::numModSlots; ++slot)
    {
        const int base = ParamIndex::modSlot1 + ParamIndex::modSlotStride * slot;
        const int source = sourceId (paramValues[base + ParamIndex::modSrc]);
        if (source == modNone)
            continue;
        const int index = destinationParameter (paramValues[base + ParamIndex::modDst]);
        if (index < 0)
            continue;
        visit (source, index, paramValues[base + ParamIndex::modAmt]);
    }
}
} // namespace ModMatrix
