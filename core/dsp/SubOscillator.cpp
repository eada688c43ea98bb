#include "core/dsp/SubOscillator.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace
{
// Polynomial band-limited step correction around a discontinuity at phase 0.
inline float blep (float x, float dt) noexcept
{
    if (x < dt)
    {
        const float y = x / dt;
        return 2.0f * y - y * y - 1.0f;
    }
    if (x > 1.0f - dt)
    {
        const float y = (x - 1.0f) / dt;
        return y * y + 2.0f * y + 1.0f;
    }
    return 0.0f;
}
} // namespace

void renderSub (double& phase, SubShape shape, float frequency, float level, float pan, float sampleRate,
                float* left, float* right, float* mono, int n)
{
    const float angle = (pan + 1.0f) * juce::MathConstants<float>::pi / 4.0f;
    const float gL = std::cos (angle) * level * std::sqrt (2.0f);
    const float gR = std::sin (angle) * level * std::sqrt (2.0f);
    const double dtd = std::min ((double) frequency / (double) sampleRate, 0.45);
    const float dt = (float) dtd;

    for (int i = 0; i < n; ++i)
    {
        const float t = (float) phase;
        float w;
        switch (shape)
        {
            case SubShape::triangle:
                w = t < 0.5f ? 4.0f * t - 1.0f : 3.0f - 4.0f * t;
                break;
            case SubShape::saw:
                w = 2.0f * t - 1.0f - blep (t, dt);
                break;
            case SubShape::square:
            {
                float t2 = t + 0.5f;
                if (t2 >= 1.0f)
                    t2 -= 1.0f;
                w = (t < 0.5f ? 1.0f : -1.0f) + blep (t, dt) - blep (t2, dt);
                break;
            }
            default:
                w = std::sin (juce::MathConstants<float>::twoPi * t);
                break;
        }
        left[i] += gL * w;
        right[i] += gR * w;
        mono[i] = w;

        phase += dtd;
        if (phase >= 1.0)
            phase -= std::floor (phase);
    }
}
