#pragma once

// Value of an LFO shape at phase p in [0, 1). Shared by the voice LFOs and the global LFOs that
// modulate the effects. shape: 0 sine, 1 triangle, 2 saw up, 3 saw down, 4 square,
// 5 sample and hold (returns held), 6 custom (reads the 256-entry table, 0 without one).
float lfoShapeValue (int shape, float phase, float held, const float* table) noexcept;
