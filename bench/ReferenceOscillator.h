#pragma once

// The practical limit for the oscillator path, written the plain way outside the product: each
// voice's float phase advanced in SIMD lanes with a branch-free wrap (p - floor p), two neighbouring
// frames read with linear interpolation in time and blended by position, summed into a stereo pair
// and a mono buffer. No setup, no warps, no dispatch between modes: the reads and the arithmetic
// that the unwarped sound needs and nothing else.
namespace referenceosc
{
constexpr int blockSamples = 16;

struct Voice
{
    float phase = 0.0f, increment = 0.0f;
    const float* frameA = nullptr;
    const float* frameB = nullptr;
    float gainLeft = 0.0f, gainRight = 0.0f;
};

// Renders 16 samples of every voice (overwriting the three outputs) and advances the phases.
void render (Voice* voices, int count, float frameBlend, float* left, float* right, float* mono) noexcept;
} // namespace referenceosc
