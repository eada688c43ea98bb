#include "core/dsp/NoiseSource.h"
#include "core/dsp/XorShift.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace
{
inline float shapeNoise (float* b, NoiseType type, uint32_t& rng) noexcept
{
    const float e = 2.0f * xorshiftUnit (rng) - 1.0f;
    switch (type)
    {
        case NoiseType::pink:
            b[0] = 0.99765f * b[0] + 0.099046f * e;
            b[1] = 0.963f * b[1] + 0.2965164f * e;
            b[2] = 0.57f * b[2] + 1.0526913f * e;
            return (b[0] + b[1] + b[2] + 0.1848f * e) * 0.25f;
        case NoiseType::brown:
            b[0] = std::clamp (0.998f * b[0] + 0.06f * e, -1.0f, 1.0f);
            return 1.6f * b[0];
        case NoiseType::crackle:
        {
            const float r2 = xorshiftUnit (rng);
            if (r2 < 0.0015f)
                return (2.0f * xorshiftUnit (rng) - 1.0f) * 1.5f;
            return 0.0f;
        }
        default:
            return e * 0.6f;
    }
}
} // namespace

void renderNoise (float state[2][3], NoiseType type, float level, float pan, uint32_t& rng,
                  float* left, float* right, float* mono, int n)
{
    const float angle = (pan + 1.0f) * juce::MathConstants<float>::pi / 4.0f;
    const float gL = std::cos (angle) * level * std::sqrt (2.0f);
    const float gR = std::sin (angle) * level * std::sqrt (2.0f);

    for (int i = 0; i < n; ++i)
    {
        const float out0 = shapeNoise (state[0], type, rng);
        const float out1 = shapeNoise (state[1], type, rng);
        left[i] += gL * out0;
        right[i] += gR * out1;
        mono[i] = (out0 + out1) / 2.0f;
    }
}
