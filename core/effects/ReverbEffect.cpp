/*
 * Turns the mono sum of the input into a stereo reverb tail: a DC blocker, the pre-delay and four
 * series all-pass diffusers feed eight damped delay lines, whose outputs are mixed by a Hadamard
 * butterfly and written back. process works out every length, gain and coefficient once per block.
 * changeRate keeps the buffers' contents, while prepare resizes and clears them.
 */
#include "core/effects/ReverbEffect.h"

#include "core/dsp/FastMath.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float lineMs[ReverbEffect::numLines] = { 31.7f, 37.3f, 41.9f, 47.3f, 53.9f, 59.3f, 67.1f, 73.7f };
constexpr float diffuserSeconds[ReverbEffect::numDiffusers] = { 0.0047f, 0.0036f, 0.0127f, 0.0093f };
constexpr float diffusion = 0.6f;
} // namespace

void ReverbEffect::prepare (float sampleRate)
{
    for (auto& line : lines)
        line.prepare (sampleRate, 0.2f);
    preDelay.prepare (sampleRate, 0.21f);
    for (auto& diffuser : diffusers)
        diffuser.prepare (sampleRate, 0.02f);
    dcPole = DcBlocker::poleFor (sampleRate);
    reset();
}

void ReverbEffect::changeRate (float oldRate, float newRate)
{
    for (auto& line : lines)
        line.changeRate (oldRate, newRate);
    preDelay.changeRate (oldRate, newRate);
    for (auto& diffuser : diffusers)
        diffuser.changeRate (oldRate, newRate);
    dcPole = DcBlocker::poleFor (newRate);
}

void ReverbEffect::reset()
{
    for (auto& line : lines)
        line.clear();
    preDelay.clear();
    for (auto& diffuser : diffusers)
        diffuser.clear();
    inputBlocker.reset();
}

void ReverbEffect::process (float* left, float* right, int n, const FxContext& ctx)
{
    // Below 32 samples the network counts as unprepared, and the block passes through dry.
    if (lines[0].length() < 32)
        return; // not prepared

    const float sampleRate = ctx.sampleRate;
    const auto params = ctx.block<Param> (type);
    // Size 0 scales every line and diffuser by 0.4, and size 1 scales them by 2.0.
    const float scale = 1.6f * params[Param::size] + 0.4f;
    const float preDelaySamples = std::clamp (params[Param::preDelay] / 1000.0f * sampleRate, 1.0f,
                                              (float) (preDelay.length() - 2));
    // Damp acts as the cutoff in Hz of each line's one-pole low-pass; a higher damp brings the
    // coefficient nearer 1 and lets more highs through.
    const float dampCoeff = 1.0f - std::exp (-juce::MathConstants<float>::twoPi * params[Param::damp] / sampleRate);
    // The 0.05 s floor keeps the exponent in lineGain finite.
    const float decaySamples = sampleRate * std::max (0.05f, params[Param::decay]);
    // The network was voiced at 48 kHz; lengths and depths given there in samples are kept as
    // times, so the tail sounds the same at every rate.
    const float samplesAt48k = sampleRate / 48000.0f;
    const float maxLine = (float) (lines[0].length() - 24);

    float lineLength[numLines], lineGain[numLines];
    for (int k = 0; k < numLines; ++k)
    {
        lineLength[k] = std::min (maxLine, lineMs[k] * scale / 1000.0f * sampleRate);
        // Per-pass gain that makes the loop fall 60 dB over decay seconds: a 1826-sample line
        // against 96000 decay samples (2 s at 48 kHz) gives 10^-0.057 ≈ 0.877.
        lineGain[k] = std::pow (10.0f, -3.0f * lineLength[k] / decaySamples);
    }
    const float maxDiffuser = (float) (diffusers[0].length() - 2);
    float diffuserLength[numDiffusers];
    for (int j = 0; j < numDiffusers; ++j)
        diffuserLength[j] = std::min (maxDiffuser, sampleRate * diffuserSeconds[j] * scale * 0.7f + samplesAt48k);

    const float lfoIncrement = 0.7f / sampleRate;
    const float wobbleDepth = 6.0f * samplesAt48k;
    const float width = params[Param::width];
    const float mix = params[Param::mix];

    for (int i = 0; i < n; ++i)
    {
        const float inL = left[i], inR = right[i];

        preDelay.write (inputBlocker.step ((inL + inR) * 0.5f, dcPole));
        float x = preDelay.read (preDelaySamples);

        // Schroeder all-pass stages with gain 0.6: they smear transients while keeping a flat
        // magnitude response.
        for (int j = 0; j < numDiffusers; ++j)
        {
            const float d = diffusers[j].read (diffuserLength[j]);
            const float v = x - diffusion * d;
            diffusers[j].write (v);
            x = diffusion * v + d;
        }

        lfoPhase += lfoIncrement;
        if (lfoPhase >= 1.0f)
            lfoPhase -= 1.0f;
        const float wobble = wobbleDepth * fastmath::sin2pi (lfoPhase);

        float q[numLines];
        for (int k = 0; k < numLines; ++k)
        {
            const float distance = (k == 0 || k == 4) ? lineLength[k] + wobble : lineLength[k];
            // damping[k] holds line k's low-passed output. It goes into the output mix directly
            // and is scaled by lineGain only on the way back into the lines.
            damping[k] += (lines[k].read (distance) - damping[k]) * dampCoeff;
            q[k] = damping[k] * lineGain[k];
        }

        // In-place Walsh-Hadamard butterfly over strides 1, 2 and 4: a lone 1 in q[0] becomes 1 in
        // all eight entries. The 0.35355338 (1/√8) scale below keeps the mix from adding energy.
        for (int stride = 1; stride < numLines; stride *= 2)
            for (int a = 0; a < numLines; ++a)
                if ((a & stride) == 0)
                {
                    const float p = q[a], r = q[a + stride];
                    q[a] = p + r;
                    q[a + stride] = p - r;
                }

        for (int k = 0; k < numLines; ++k)
            lines[k].write (q[k] * 0.35355338f + ((k & 1) == 0 ? x : -x));

        // The odd lines are fed the inverted input, so their sum is taken inverted too: otherwise
        // the two halves cancel in the mid and the tail comes out almost all side (anti-phase,
        // and it vanishes when summed to mono).
        const float even = 0.3f * (damping[0] + damping[2] + damping[4] + damping[6]);
        const float odd = -0.3f * (damping[1] + damping[3] + damping[5] + damping[7]);
        const float mid = (even + odd) * 0.5f;
        const float side = (even - odd) * 0.5f * width;
        // Mix 0 leaves the dry input and mix 1 gives only the tail; width 0 makes the tail mono.
        left[i] = inL + (mid + side - inL) * mix;
        right[i] = inR + (mid - side - inR) * mix;
    }
}
