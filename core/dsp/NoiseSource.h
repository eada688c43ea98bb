#pragma once

#include "core/ParameterChoices.h"
#include "core/dsp/DcBlocker.h"

#include <cstdint>

// Noise source of a NoiseType (anything else is white), two independent channels drawn from the
// engine's shared xorshift state (channel 0 then channel 1 per sample). state holds each channel's
// filter states, blockers each channel's offset blocker (blockerPole: DcBlocker::poleFor the rate,
// worked out once by the caller). Pink and brown pass the blocker: their leaky integrators leave a
// plateau of rumble below a few hertz that nobody hears but that drifts the output's mean and eats
// headroom. Adds into left/right, overwrites mono with the channel average. A voice renders it
// right after the sub, before the oscillators. rate is the sample rate: the noise sounds the same
// at every rate.
void renderNoise (float state[2][3], DcBlocker (&blockers)[2], float blockerPole, NoiseType type, float level, float pan,
                  float rate, uint32_t& rng, float* left, float* right, float* mono, int n);
