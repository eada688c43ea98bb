#include "core/dsp/NoiseSource.h"
#include "core/dsp/XorShift.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace
{
// The colours' filters and the crackle's density are tuned at 48 kHz, where every figure below is
// the tuned constant itself. At other rates each pole keeps its corner in Hz, each gain keeps the
// filter's level per Hz of the audible band (a draw per sample spreads its power over a band as wide
// as half the rate), and the crackle keeps its clicks per second, each a single sample whose
// amplitude grows with the rate so it carries the same energy into the audible band; a patch's noise
// sounds the same at every rate.
struct NoiseShape
{
    float pink[3], pinkGain[3], pinkDirect;
    float brownPole, brownGain;
    float whiteGain, crackleChance, crackleGain;
};

NoiseShape noiseShapeAt (float rate) noexcept
{
    constexpr float tunedRate = 48000.0f;
    const float stretch = tunedRate / rate;            // 1 at the tuned rate
    const float density = std::sqrt (rate / tunedRate);  // 1 at the tuned rate
    const auto pole = [&] (float p) { return stretch == 1.0f ? p : std::pow (p, stretch); };
    const auto gain = [&] (float g, float p, float newPole) { return stretch == 1.0f ? g : g * (1.0f - newPole) / (1.0f - p) * density; };

    NoiseShape s {};
    constexpr float pinkPoles[3] { 0.99765f, 0.963f, 0.57f };
    constexpr float pinkGains[3] { 0.099046f, 0.2965164f, 1.0526913f };
    for (int k = 0; k < 3; ++k)
    {
        s.pink[k] = pole (pinkPoles[k]);
        s.pinkGain[k] = gain (pinkGains[k], pinkPoles[k], s.pink[k]);
    }
    s.pinkDirect = 0.1848f * density;
    s.brownPole = pole (0.998f);
    s.brownGain = gain (0.06f, 0.998f, s.brownPole);
    s.whiteGain = 0.6f * density;
    s.crackleChance = 0.0015f * stretch;
    s.crackleGain = 1.5f * density * density;
    return s;
}

inline float shapeNoise (float* b, NoiseType type, const NoiseShape& s, uint32_t& rng) noexcept
{
    const float e = 2.0f * xorshiftUnit (rng) - 1.0f;
    switch (type)
    {
        case NoiseType::pink:
            b[0] = s.pink[0] * b[0] + s.pinkGain[0] * e;
            b[1] = s.pink[1] * b[1] + s.pinkGain[1] * e;
            b[2] = s.pink[2] * b[2] + s.pinkGain[2] * e;
            return (b[0] + b[1] + b[2] + s.pinkDirect * e) * 0.25f;
        case NoiseType::brown:
            b[0] = std::clamp (s.brownPole * b[0] + s.brownGain * e, -1.0f, 1.0f);
            return 1.6f * b[0];
        case NoiseType::crackle:
        {
            const float r2 = xorshiftUnit (rng);
            if (r2 < s.crackleChance)
                return (2.0f * xorshiftUnit (rng) - 1.0f) * s.crackleGain;
            return 0.0f;
        }
        default:
            return e * s.whiteGain;
    }
}
} // namespace

void renderNoise (float state[2][3], DcBlocker (&blockers)[2], float blockerPole, NoiseType type, float level, float pan, float rate, uint32_t& rng,
                  float* left, float* right, float* mono, int n)
{
    const NoiseShape shape = noiseShapeAt (rate);
    const float angle = (pan + 1.0f) * juce::MathConstants<float>::pi / 4.0f;
    const float gL = std::cos (angle) * level * std::sqrt (2.0f);
    const float gR = std::sin (angle) * level * std::sqrt (2.0f);

    const bool blocked = type == NoiseType::pink || type == NoiseType::brown;
    for (int i = 0; i < n; ++i)
    {
        float out0 = shapeNoise (state[0], type, shape, rng);
        float out1 = shapeNoise (state[1], type, shape, rng);
        if (blocked)
        {
            out0 = blockers[0].step (out0, blockerPole);
            out1 = blockers[1].step (out1, blockerPole);
        }
        left[i] += gL * out0;
        right[i] += gR * out1;
        mono[i] = (out0 + out1) / 2.0f;
    }
}
