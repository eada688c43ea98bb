#include "core/effects/DistortionEffect.h"

#include <algorithm>
#include <cmath>

namespace
{
// A quarter turn, pi / 2 to seven places, which sets the fold's sound.
constexpr float foldQuarterTurn = 1.5707963f;

struct Shaper
{
    DistortionMode mode;
    float gain, compensation, foldGain;

    float operator() (float u) const noexcept
    {
        switch (mode)
        {
            case DistortionMode::hard:
                return std::clamp (gain * u, -1.0f, 1.0f) * compensation;
            case DistortionMode::fold:
                return 0.8f * std::sin (foldQuarterTurn * foldGain * u);
            case DistortionMode::tube:
                return (u > 0.0f ? std::tanh (gain * u) : std::tanh (0.45f * gain * u) / 0.7f) * compensation;
            case DistortionMode::rectify:
                return std::abs (std::tanh (gain * u)) * 1.6f * compensation;
            default:
                return std::tanh (gain * u) * compensation;
        }
    }
};
} // namespace

void DistortionEffect::prepare (float)
{
    for (int ch = 0; ch < 2; ++ch)
    {
        designHalfBandFir (up[ch]);
        designHalfBandFir (down[ch]);
    }
    reset();
}

void DistortionEffect::reset()
{
    for (int ch = 0; ch < 2; ++ch)
    {
        up[ch].clearHistory();
        down[ch].clearHistory();
    }
}

void DistortionEffect::process (float* left, float* right, int n, const FxContext& ctx)
{
    const auto params = ctx.block<Param> (type);
    const auto mode = (DistortionMode) std::clamp ((int) params[Param::mode], 0, (int) DistortionMode::rectify);
    const float d = params[Param::drive];
    const float mix = params[Param::mix];
    const float k = 1.0f - std::exp (-juce::MathConstants<float>::twoPi * params[Param::tone] / ctx.sampleRate);

    const Shaper shape { mode, std::pow (10.0f, 36.0f * d / 20.0f), 1.0f / (1.0f + 1.2f * d), 1.0f + 9.0f * d };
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
        HalfBandFir& upFir = up[ch];
        HalfBandFir& downFir = down[ch];
        float z = toneState[ch], x1 = dcIn[ch], y1 = dcOut[ch];
        for (int i = 0; i < n; ++i)
        {
            const float x = io[i];
            const float u1 = upFir.process (2.0f * x);
            const float u2 = upFir.process (0.0f);
            downFir.process (shape (u1));
            float y = downFir.process (shape (u2));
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
