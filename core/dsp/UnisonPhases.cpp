/*
 * Sets all maxUnison start phases, drawing from rng only when amount is positive.
 */
#include "core/dsp/UnisonPhases.h"
#include "core/ParameterChoices.h"
#include "core/dsp/XorShift.h"

void randomiseUnisonPhases (double* phases, float amount, uint32_t& rng) noexcept
{
    for (int v = 0; v < maxUnison; ++v)
        phases[v] = amount > 0.0f ? (double) (amount * xorshiftUnit (rng)) : 0.0;
}
