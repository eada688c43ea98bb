#pragma once

#include <cstdint>

// Start phases of an oscillator's 16 unison voices: amount x one draw each when amount > 0,
// else all 0 without drawing.
void randomiseUnisonPhases (double* phases, float amount, uint32_t& rng) noexcept;
