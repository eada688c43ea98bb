#pragma once

#include "core/ParameterChoices.h"

// Sub oscillator: sine, triangle, saw or square (saw and square polyBLEP-corrected, or at high
// pitches read from band-limited cycles; anything else is a sine).
// frequency is the note frequency shifted by the raw sub octave; played at most 0.45 x sampleRate.
// Adds into left/right (equal-power pan, unity at the centre), overwrites mono with the unscaled
// wave. A voice renders it first in each step, so oscillators read its current-step mono buffer.
void renderSub (double& phase, SubShape shape, float frequency, float level, float pan, float sampleRate,
                float* left, float* right, float* mono, int n);
