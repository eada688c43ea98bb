/*
 * write copies into the writer's slot and swaps it into the middle with the fresh bit set. acquire
 * swaps only when that bit is set, and hands the reader's old slot back to the middle.
 */
#include "core/engine/LfoTableHandoff.h"

#include <algorithm>

LfoTableHandoff::LfoTableHandoff() noexcept = default;

void LfoTableHandoff::write (const float* values) noexcept
{
    std::copy (values, values + size, slots[writeSlot]);
    const int previous = middle.exchange (writeSlot | freshBit, std::memory_order_acq_rel);
    writeSlot = previous & ~freshBit;
}

void LfoTableHandoff::acquire() noexcept
{
    if ((middle.load (std::memory_order_relaxed) & freshBit) == 0)
        return;
    const int previous = middle.exchange (readSlot, std::memory_order_acq_rel);
    readSlot = previous & ~freshBit;
}
