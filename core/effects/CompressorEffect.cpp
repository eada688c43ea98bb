/*
 * Chooses, for each block, between the clean linked compressor and the three-band path. Both use
 * one-pole peak followers whose attack and release come from the time parameter, and the envelopes
 * carry on from block to block. The band path splits each channel with Linkwitz-Riley cascades and
 * gives each band a gain from one follower linked across both channels. It then sums the bands,
 * applies make-up and mixes the result with the dry input.
 */
#include "core/effects/CompressorEffect.h"

#include "core/dsp/FastMath.h"

#include <algorithm>
#include <cmath>

namespace
{
inline float follow (float env, float peak, float attack, float release) noexcept
{
    // A one-pole step: it uses the attack coefficient while the peak is above the envelope and
    // release otherwise.
    return env + (peak - env) * (peak > env ? attack : release);
}

inline float cascade (Biquad* sections, float x) noexcept
{
    return sections[1].process (sections[0].process (x));
}
} // namespace

float CompressorEffect::levelDb (float env) noexcept
{
    // The floor keeps the log finite: silence reads about -180 dB.
    return fastmath::gainToDecibels (std::max (env, 1e-9f));
}

float CompressorEffect::bandGainDb (float v, float amount) noexcept
{
    // At amount 1, down is 0.875, so a band at -20 dB gets -8.75 dB; up is 0.75 and the lift is
    // capped at 20 dB.
    const float down = 1.0f - 1.0f / (1.0f + 7.0f * amount);
    const float up = 1.0f - 1.0f / (1.0f + 3.0f * amount);
    const float limit = 20.0f * amount;
    if (v > -30.0f)
        return down * (-30.0f - v);
    // Only levels between -80 and -42 dB are raised, so anything quieter is left as it is. At
    // amount 1, a band at -60 dB gets min (20, 13.5) = 13.5 dB.
    if (v > -80.0f && v < -42.0f)
        return std::min (limit, up * (-42.0f - v));
    return 0.0f;
}

void CompressorEffect::prepare (float sampleRate)
{
    for (auto& ch : crossover)
    {
        for (int s = 0; s < 2; ++s)
        {
            designButterworth (ch.lowPass120[s], sampleRate, lowSplitHz, false);
            designButterworth (ch.highPass120[s], sampleRate, lowSplitHz, true);
            designButterworth (ch.lowPass2500[s], sampleRate, highSplitHz, false);
            designButterworth (ch.highPass2500[s], sampleRate, highSplitHz, true);
        }
    }
}

void CompressorEffect::changeRate (float, float newRate)
{
    // The crossovers are designed for the rate again; their states and the envelopes go on.
    prepare (newRate);
}

void CompressorEffect::reset() {}

void CompressorEffect::process (float* left, float* right, int n, const FxContext& ctx)
{
    const auto params = ctx.block<Param> (type);
    const float time = params[Param::time];
    const float attackSeconds = 0.0005f + 0.03f * time;
    const float releaseSeconds = 0.02f + 0.4f * time;
    // At time 0 the attack is 0.5 ms; at 48 kHz that gives 1 - exp (-1 / 24), about 0.041 per
    // sample.
    const float attack = 1.0f - std::exp (-1.0f / (std::max (attackSeconds, 0.00001f) * ctx.sampleRate));
    const float release = 1.0f - std::exp (-1.0f / (std::max (releaseSeconds, 0.00001f) * ctx.sampleRate));
    const float makeUp = std::pow (10.0f, params[Param::gain] / 20.0f);

    // The mode is read again for each block; the path not chosen keeps its filter state untouched
    // until it runs again.
    if (choiceOf<CompressorMode> (params[Param::mode]) == CompressorMode::clean)
        processClean (left, right, n, attack, release, makeUp, params[Param::amount], params[Param::mix]);
    else
        processBands (left, right, n, attack, release, makeUp, params[Param::amount], params[Param::mix]);
}

void CompressorEffect::processClean (float* left, float* right, int n, float attack, float release,
                                     float makeUp, float amount, float mix) noexcept
{
    // At amount 1 the threshold is -36 dB. A level of -20 dB gets 0.75 x -16 = -12 dB, which lands
    // 4 dB above the threshold (4:1).
    const float threshold = -36.0f * amount;
    float env = envelope[0];
    for (int i = 0; i < n; ++i)
    {
        // The follower is linked to the louder channel, so both channels get the same gain.
        env = follow (env, std::max (std::abs (left[i]), std::abs (right[i])), attack, release);
        const float level = levelDb (env);
        const float gainDb = level > threshold ? 0.75f * (threshold - level) : 0.0f;
        const float g = fastmath::decibelsToGain (gainDb) * makeUp;
        left[i] += (left[i] * g - left[i]) * mix;
        right[i] += (right[i] * g - right[i]) * mix;
    }
    envelope[0] = env;
}

void CompressorEffect::processBands (float* left, float* right, int n, float attack, float release,
                                     float makeUp, float amount, float mix) noexcept
{
    Crossover& xl = crossover[0];
    Crossover& xr = crossover[1];
    for (int i = 0; i < n; ++i)
    {
        const float l = left[i], r = right[i];
        const float lowL = cascade (xl.lowPass120, l), lowR = cascade (xr.lowPass120, r);
        const float restL = cascade (xl.highPass120, l), restR = cascade (xr.highPass120, r);
        // The mid and high bands both come from the 120 Hz high-passed signal, split again at 2.5
        // kHz.
        const float midL = cascade (xl.lowPass2500, restL), midR = cascade (xr.lowPass2500, restR);
        const float highL = cascade (xl.highPass2500, restL), highR = cascade (xr.highPass2500, restR);

        const float bandL[3] { lowL, midL, highL };
        const float bandR[3] { lowR, midR, highR };
        float sumL = 0.0f, sumR = 0.0f;
        for (int b = 0; b < 3; ++b)
        {
            envelope[b] = follow (envelope[b], std::max (std::abs (bandL[b]), std::abs (bandR[b])), attack, release);
            const float g = fastmath::decibelsToGain (bandGainDb (levelDb (envelope[b]), amount));
            sumL += bandL[b] * g;
            sumR += bandR[b] * g;
        }
        // Make-up is applied to the summed bands before the dry/wet mix.
        left[i] = l + (sumL * makeUp - l) * mix;
        right[i] = r + (sumR * makeUp - r) * mix;
    }
}
