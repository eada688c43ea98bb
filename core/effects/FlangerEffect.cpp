#include "core/effects/FlangerEffect.h"

#include "core/dsp/FastMath.h"

#include <cmath>

void FlangerEffect::prepare (float newSampleRate)
{
    sampleRate = newSampleRate;
    for (auto& line : lines)
        line.prepare (sampleRate, 0.02f);
}

void FlangerEffect::changeRate (float oldRate, float newRate)
{
    for (auto& line : lines)
        line.changeRate (oldRate, newRate);
    sampleRate = newRate;
}

void FlangerEffect::reset()
{
    for (auto& line : lines)
        line.clear();
}

void FlangerEffect::process (float* left, float* right, int n, const FxContext& ctx)
{
    const auto params = ctx.block<Param> (type);
    const double increment = (double) params[Param::rate] / (double) sampleRate;
    const float span = params[Param::depth] * 0.006f * sampleRate;
    const float feedback = params[Param::feedback];
    const float mix = params[Param::mix];
    const float minimum = 0.0005f * sampleRate + 1.0f;
    float* channels[2] { left, right };

    for (int i = 0; i < n; ++i)
    {
        phase += increment;
        if (phase >= 1.0)
            phase -= 1.0;

        for (int j = 0; j < 2; ++j)
        {
            const float x = channels[j][i];
            auto& line = lines[j];
            const float sweep = 0.5f - 0.5f * fastmath::cos2pi (phase + 0.25 * j);
            const float u = line.read (span * sweep + minimum);   // read before this sample's write
            line.write (fastmath::tanh (u * feedback + x));
            channels[j][i] = x + ((u + x) * 0.5f - x) * mix;
        }
    }
}
