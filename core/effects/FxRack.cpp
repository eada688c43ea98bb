#include "core/effects/FxRack.h"

FxRack::FxRack() noexcept
{
    int types[numFxTypes];
    for (int i = 0; i < numFxTypes; ++i)
        types[i] = i;
    setOrder (types);
}

void FxRack::setOrder (const int* types) noexcept
{
    uint64_t packed = 0;
    for (int slot = 0; slot < numFxTypes; ++slot)
    {
        const int t = types[slot];
        const uint64_t entry = (t >= 0 && t < numFxTypes) ? (uint64_t) t : skippedEntry;
        packed |= entry << (4 * slot);
    }
    packedOrder.store (packed, std::memory_order_release);
}

void FxRack::getOrder (int* types) const noexcept
{
    const uint64_t packed = packedOrder.load (std::memory_order_acquire);
    for (int slot = 0; slot < numFxTypes; ++slot)
        types[slot] = (int) ((packed >> (4 * slot)) & 15u);
}

int FxRack::orderAt (int slot) const noexcept
{
    if (slot < 0 || slot >= numFxTypes)
        return (int) skippedEntry;
    return (int) ((packedOrder.load (std::memory_order_acquire) >> (4 * slot)) & 15u);
}

void FxRack::prepare (float newSampleRate)
{
    sampleRate = newSampleRate;
    forEachEffect ([rate = sampleRate] (auto& effect) { effect.prepare (rate); });
    reset();
}

void FxRack::reset()
{
    forEachEffect ([] (auto& effect) { effect.reset(); });
}

void FxRack::process (float* left, float* right, int n, const FxContext& ctx)
{
    // The fracture forgets its running slice while it is switched off.
    if (ctx.switchedOff (FxType::fracture))
        fracture.active.store (false);

    // One load per step: the whole order comes from one publication.
    const uint64_t packed = packedOrder.load (std::memory_order_acquire);
    for (int slot = 0; slot < numFxTypes; ++slot)
    {
        const int type = (int) ((packed >> (4 * slot)) & 15u);
        if (type >= numFxTypes)
            continue;

        // An effect whose dry signal waits for its wet one is called while off as well: it keeps
        // its dry line filled and fades out after a switch off.
        const bool off = ctx.switchedOff ((FxType) type);
        forEachEffect ([&] (auto& effect)
        {
            if (effect.type != (FxType) type)
                return;
            if (! off)
                effect.process (left, right, n, ctx);
            else if constexpr (hasDelayedDry<std::decay_t<decltype (effect)>>)
                effect.processSwitchedOff (left, right, n, ctx);
        });
    }
}
