/*
 * Amount 0 or below sets all sixteen phases to 0 without drawing from rng.
 */
#include "core/UnisonPhases.h"
#include "core/XorShift.h"

void randomiseUnisonPhases (double* phases, float amount, uint32_t& rng) noexcept
{
    for (int v = 0; v < 16; ++v)
        phases[v] = amount > 0.0f ? (double) (amount * xorshiftUnit (rng)) : 0.0;
}
