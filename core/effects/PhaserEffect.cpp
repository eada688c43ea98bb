#include "core/effects/PhaserEffect.h"

#include "core/dsp/FastMath.h"

#include <algorithm>
#include <cmath>

void PhaserEffect::prepare (float newSampleRate)
{
    sampleRate = newSampleRate;
}

// The phaser has no buffers; its all-pass and feedback states and its LFO carry on.
void PhaserEffect::reset() {}

void PhaserEffect::process (float* left, float* right, int n, const FxContext& ctx)
{
    const auto params = ctx.block<Param> (type);
    const double increment = (double) params[Param::rate] / (double) sampleRate;
    const float octaves = 4.5f * params[Param::depth];
    const float feedback = params[Param::feedback];
    const float mix = params[Param::mix];
    const float highest = 0.45f * sampleRate;
    float* channels[2] { left, right };
    float coefficient[2] {};

    for (int i = 0; i < n; ++i)
    {
        phase += increment;
        if (phase >= 1.0)
            phase -= 1.0;

        if ((i & 15) == 0)
        {
            for (int j = 0; j < 2; ++j)
            {
                const float sweep = 0.5f + 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * (phase + 0.25 * j));
                const float f = std::min (220.0f * std::exp2 (octaves * sweep), highest);
                const float t = std::tan (juce::MathConstants<float>::pi * f / sampleRate);
                coefficient[j] = (t - 1.0f) / (t + 1.0f);
            }
        }

        for (int j = 0; j < 2; ++j)
        {
            const float x = channels[j][i];
            const float a = coefficient[j];
            float v = x + feedback * feedbackState[j];
            for (auto& s : stages[j])
            {
                const float y = a * v + s;
                s = v - a * y;
                v = y;
            }
            feedbackState[j] = fastmath::tanh (v);
            channels[j][i] = x + (v - x) * mix;
        }
    }
}
