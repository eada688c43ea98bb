#pragma once

#include "core/ParameterChoices.h"

#include <cstdint>

// One of a voice's eight LFOs: a free-running (or retriggered) phase with its own
// sample-and-hold value. Advanced once per control sub-block.
struct VoiceLfo
{
    LfoWave shape = LfoWave::sine;   // as last rendered
    float phase = 0.0f;     // 0..1
    float held = 0.0f;      // sample-and-hold value, -1..1
    float value = 0.0f;     // last output
    bool finished = false;  // a one-shot LFO reached the end of its cycle

    // Moves the phase by n samples at rateHz. At the end of a cycle a one-shot LFO parks just
    // before 1 and stops; a free-running one wraps and draws a new held value from rng.
    // table is the drawn shape or null.
    void advance (LfoWave newShape, float rateHz, bool oneShot, int n, float sampleRate, const float* table,
                  uint32_t& rng) noexcept;
};
