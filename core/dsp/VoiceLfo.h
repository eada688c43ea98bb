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
    bool valueStale = false;          // value waits to be worked out from the last advance
    const float* staleTable = nullptr;   // the drawn shape that advance had

    // Moves the phase by n samples at rateHz. At the end of a cycle a one-shot LFO parks just
    // before 1 and stops; a free-running one wraps and draws a new held value from rng.
    // table is the drawn shape or null.
    void advance (LfoWave newShape, float rateHz, bool oneShot, int n, float sampleRate, const float* table,
                  uint32_t& rng) noexcept;
    // The same for an LFO that nothing reads now: the phase moves and draws exactly as above, but
    // the shape is evaluated only if the value is read later (currentValue), from this advance's
    // shape, phase, held value and table; so an LFO routed later starts where it would have been.
    void advanceUnread (LfoWave newShape, float rateHz, bool oneShot, int n, float sampleRate, const float* table,
                        uint32_t& rng) noexcept;
    // The last output, worked out first when the last advance left it for later.
    float currentValue() noexcept;

private:
    void movePhase (float rateHz, bool oneShot, int n, float sampleRate, uint32_t& rng) noexcept;
};
