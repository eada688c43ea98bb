#pragma once

#include "core/ParameterChoices.h"

// Value of an LFO shape at phase p in [0, 1). Shared by the voice LFOs and the global LFOs that
// modulate the effects. Sample and hold returns held; the drawn shape reads the 256-entry table
// (0 without one); anything outside the list is 0.
float lfoShapeValue (LfoWave shape, float phase, float held, const float* table) noexcept;
