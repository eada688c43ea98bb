#pragma once

#include <cstdint>

// Noise source: type 0 white, 1 pink, 2 brown, 3 crackle, two independent channels drawn from the
// engine's shared xorshift state (channel 0 then channel 1 per sample). state holds each channel's
// filter poles. Adds into left/right, overwrites mono with the channel average. A voice renders it
// right after the sub, before the oscillators.
void renderNoise (float state[2][3], int type, float level, float pan, uint32_t& rng,
                  float* left, float* right, float* mono, int n);
