#include "core/effects/DistortionEffect.h"

#include "core/dsp/FastMath.h"

#include <algorithm>
#include <cmath>

namespace
{
// A quarter turn, pi / 2 to seven places, which sets the fold's sound. In cycles that is 1/4 to
// within a float's precision.
constexpr float foldQuarterCycle = 0.25f;

// Shapes a block of oversampled samples in place; the mode is chosen once per block.
void shapeBlock (DistortionMode mode, float gain, float compensation, float foldGain, float* u, int n) noexcept
{
    switch (mode)
    {
        case DistortionMode::hard:
            for (int i = 0; i < n; ++i)
                u[i] = std::clamp (gain * u[i], -1.0f, 1.0f) * compensation;
            break;
        case DistortionMode::fold:
            for (int i = 0; i < n; ++i)
                u[i] = 0.8f * fastmath::sin2pi (foldQuarterCycle * foldGain * u[i]);
            break;
        case DistortionMode::tube:
            for (int i = 0; i < n; ++i)
            {
                // The negative half is driven less and lifted back: tanh (0.45 G u) / 0.7.
                const bool positive = u[i] > 0.0f;
                const float y = fastmath::tanh (positive ? gain * u[i] : 0.45f * gain * u[i]);
                u[i] = (positive ? y : y / 0.7f) * compensation;
            }
            break;
        case DistortionMode::rectify:
            for (int i = 0; i < n; ++i)
                u[i] = std::abs (fastmath::tanh (gain * u[i])) * 1.6f * compensation;
            break;
        default:
            for (int i = 0; i < n; ++i)
                u[i] = fastmath::tanh (gain * u[i]) * compensation;
            break;
    }
}
} // namespace

void DistortionEffect::prepare (float)
{
    HalfBandFir fir;
    designHalfBandFir (fir);
    for (auto& o : oversampler)
        o.design (fir);
    reset();
}

void DistortionEffect::reset()
{
    for (auto& o : oversampler)
        o.clear();
}

void DistortionEffect::process (float* left, float* right, int n, const FxContext& ctx)
{
    // The rack's steps fit the oversampler's block; a longer call runs as several.
    constexpr int maxBlock = HalfBandOversampler::maxBlock;
    for (; n > maxBlock; n -= maxBlock, left += maxBlock, right += maxBlock)
        process (left, right, maxBlock, ctx);
    const auto params = ctx.block<Param> (type);
    const auto mode = (DistortionMode) std::clamp ((int) params[Param::mode], 0, (int) DistortionMode::rectify);
    const float d = params[Param::drive];
    const float mix = params[Param::mix];
    const float k = 1.0f - std::exp (-juce::MathConstants<float>::twoPi * params[Param::tone] / ctx.sampleRate);

    const float gain = std::pow (10.0f, 36.0f * d / 20.0f), compensation = 1.0f / (1.0f + 1.2f * d);
    const float foldGain = 1.0f + 9.0f * d;
    float* const channels[2] { left, right };

    if (mode == DistortionMode::crush)
    {
        const float levels = std::pow (2.0f, 16.0f - 13.0f * d);
        const float hold = 1.0f + 23.0f * d;
        const bool everySample = d < 0.01f;
        for (int i = 0; i < n; ++i)
        {
            bool take = everySample;
            holdCounter += 1.0f;
            if (holdCounter >= hold)
            {
                holdCounter -= hold;
                take = true;
            }
            for (int ch = 0; ch < 2; ++ch)
            {
                const float x = channels[ch][i];
                if (take)
                    held[ch] = std::round (x * levels) / levels;
                toneState[ch] += (held[ch] - toneState[ch]) * k;
                channels[ch][i] = x + (toneState[ch] - x) * mix;
            }
        }
        return;
    }

    const bool blockDc = mode == DistortionMode::tube || mode == DistortionMode::rectify;
    for (int ch = 0; ch < 2; ++ch)
    {
        float* const io = channels[ch];
        // Up to twice the rate, shape both samples of each pair, back down.
        float first[HalfBandOversampler::maxBlock], second[HalfBandOversampler::maxBlock], shaped[HalfBandOversampler::maxBlock];
        oversampler[ch].upsample (io, n, first, second);
        shapeBlock (mode, gain, compensation, foldGain, first, n);
        shapeBlock (mode, gain, compensation, foldGain, second, n);
        oversampler[ch].downsample (first, second, n, shaped);

        float z = toneState[ch], x1 = dcIn[ch], y1 = dcOut[ch];
        for (int i = 0; i < n; ++i)
        {
            const float x = io[i];
            float y = shaped[i];
            if (blockDc)
            {
                const float blocked = y - x1 + 0.995f * y1;
                x1 = y;
                y1 = blocked;
                y = blocked;
            }
            z += (y - z) * k;
            io[i] = x + (z - x) * mix;
        }
        toneState[ch] = z;
        dcIn[ch] = x1;
        dcOut[ch] = y1;
    }
}
