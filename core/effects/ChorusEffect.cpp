#include "core/effects/ChorusEffect.h"

#include "core/dsp/FastMath.h"

#include <cmath>

void ChorusEffect::prepare (float newSampleRate)
{
    sampleRate = newSampleRate;
    for (auto& line : lines)
        line.prepare (sampleRate, 0.05f);
}

void ChorusEffect::changeRate (float oldRate, float newRate)
{
    for (auto& line : lines)
        line.changeRate (oldRate, newRate);
    sampleRate = newRate;
}

void ChorusEffect::reset()
{
    for (auto& line : lines)
        line.clear();
}

void ChorusEffect::process (float* left, float* right, int n, const FxContext& ctx)
{
    const auto params = ctx.block<Param> (type);
    const double increment = (double) params[Param::rate] / (double) sampleRate;
    const float span = params[Param::depth] * 0.006f * sampleRate;
    const float mix = params[Param::mix];
    const float baseA = 0.011f * 1.37f * sampleRate;   // about 15.07 ms
    const float baseB = 0.011f * sampleRate;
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
            line.write (x);
            // sin (theta + pi) = -sin (theta): voice A sweeps against voice B.
            const float sweep = fastmath::sin2pi (phase + 0.25 * j);
            const float a = line.read ((0.5f - 0.5f * sweep) * span + baseA);
            const float b = line.read ((0.5f + 0.5f * sweep) * span + baseB);
            channels[j][i] = x + ((a + b) * 0.5f - x) * mix;
        }
    }
}
