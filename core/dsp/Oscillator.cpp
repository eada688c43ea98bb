#include "core/dsp/Oscillator.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace
{
inline float frac (float x) noexcept { return x - std::floor (x); }

// Reads one level of two neighbouring frames with linear interpolation in time and position.
// blend is false when the position sits exactly on frame f0 (ff == 0): the second read would add
// ff x (s1 - s0) == 0 and is skipped.
template <bool blend>
struct FrameReader
{
    const float* __restrict a;   // frame f0 at the chosen level
    const float* __restrict b;   // frame f1 at the chosen level
    float ff;

    float read (float p) const noexcept
    {
        const float x = p * (float) sv::Wavetable::frameSize;
        int j = (int) x;
        j = j < 0 ? 0 : (j > sv::Wavetable::frameSize - 1 ? sv::Wavetable::frameSize - 1 : j);
        const float t = x - (float) j;
        const float s0 = a[j] + t * (a[j + 1] - a[j]);
        if constexpr (! blend)
            return s0;
        const float s1 = b[j] + t * (b[j + 1] - b[j]);
        return s0 + ff * (s1 - s0);
    }
};

// One warp slot as the inner loop sees it.
struct Slot
{
    int mode = warpNone;
    float amount = 0.0f;
    const float* source = nullptr;
};

// The warp stages run over a whole block of samples, one slot after the other, so that the mode
// is dispatched once per block rather than per sample; every sample sees exactly the operations
// of the per-sample formulas, in the same order.
void applyPhaseWarp (const Slot& w, float* p, const float* source, int n) noexcept
{
    const float a = w.amount;
    switch (w.mode)
    {
        case warpSync:
        {
            const float ratio = 1.0f + 7.0f * a;
            for (int i = 0; i < n; ++i)
                p[i] = frac (p[i] * ratio);
            break;
        }
        case warpBendPlus:
        case warpBendMinus:
        {
            const float m = w.mode == warpBendPlus ? 6.0f * a : -0.86f * a;
            for (int i = 0; i < n; ++i)
                p[i] = p[i] * (1.0f + m) / (1.0f + p[i] * m);
            break;
        }
        case warpPwm:
        {
            const float width = 0.5f - 0.48f * a;
            for (int i = 0; i < n; ++i)
                p[i] = p[i] < width ? 0.5f * p[i] / width : 0.5f + 0.5f * (p[i] - width) / (1.0f - width);
            break;
        }
        case warpQuantize:
        {
            const float steps = std::exp2 (1.0f + 10.0f * (1.0f - a));
            for (int i = 0; i < n; ++i)
                p[i] = std::floor (p[i] * steps) / steps;
            break;
        }
        case warpFmA: case warpFmB: case warpFmC: case warpFmSub: case warpFmNoise:
            if (source != nullptr)
                for (int i = 0; i < n; ++i)
                    p[i] = frac (p[i] + 2.0f * a * source[i]);
            break;
        default:
            break;
    }
}

void applyShapeWarp (const Slot& w, float* s, const float* source, int n) noexcept
{
    const float a = w.amount;
    switch (w.mode)
    {
        case warpFold:
        {
            const float scale = 0.5f * juce::MathConstants<float>::pi * (1.0f + 5.0f * a);
            for (int i = 0; i < n; ++i)
                s[i] = std::sin (scale * s[i]);
            break;
        }
        case warpAsym:
            for (int i = 0; i < n; ++i)
                s[i] = s[i] < 0.0f ? s[i] * (1.0f - 0.9f * a) : s[i];
            break;
        case warpAmA: case warpAmB: case warpAmC: case warpAmSub:
            if (source != nullptr)
                for (int i = 0; i < n; ++i)
                    s[i] = s[i] * (a * (0.5f + 0.5f * source[i]) + 1.0f - a);
            break;
        case warpRmA: case warpRmB: case warpRmC: case warpRmSub:
            if (source != nullptr)
                for (int i = 0; i < n; ++i)
                    s[i] = s[i] * (a * source[i] + 1.0f - a);
            break;
        default:
            break;
    }
}

bool isPhaseWarp (int mode) noexcept
{
    return mode == warpSync || mode == warpBendPlus || mode == warpBendMinus || mode == warpPwm
        || mode == warpQuantize || (mode >= warpFmA && mode <= warpFmNoise);
}

bool isShapeWarp (int mode) noexcept
{
    return mode >= warpFold && mode <= warpRmSub && ! (mode >= warpFmA && mode <= warpFmNoise);
}

// The step's settings shared by every unison voice.
struct StepSetup
{
    const Slot* phaseSlots;
    int numPhase;
    float mirrorAmount;
    const Slot* shapeSlots;
    int numShape;
    float ff;
    float monoScale;
};

// One unison voice's settings for the step.
struct UnisonVoice
{
    double phase;
    double inc;
    const float* frameA;   // frame f0 at the voice's level
    const float* frameB;   // frame f1 at the voice's level
    float gL, gR;
};

// One unison voice over n samples. With warps it runs in blocks: phases, phase warps, table reads
// (with mirror), shape warps, then the sums into the buses in voice order.
template <bool warped, bool blend>
void renderVoice (UnisonVoice& voice, const StepSetup& step, float* __restrict left, float* __restrict right,
                  float* __restrict mono, int n) noexcept
{
    constexpr int block = controlBlock;
    const FrameReader<blend> reader { voice.frameA, voice.frameB, step.ff };
    const double inc = voice.inc;
    const float gL = voice.gL, gR = voice.gR, monoScale = step.monoScale;
    double phase = voice.phase;

    if constexpr (! warped)
    {
        // Nothing between the phase and the read: one fused pass.
        for (int i = 0; i < n; ++i)
        {
            const float s = reader.read ((float) phase);
            left[i] += s * gL;
            right[i] += s * gR;
            mono[i] += s * monoScale;
            phase += inc;
            if (phase >= 1.0)
                phase -= std::floor (phase);
        }
        voice.phase = phase;
        return;
    }

    float p[block], s[block];
    for (int start = 0; start < n; start += block)
    {
        const int len = std::min (block, n - start);
        for (int i = 0; i < len; ++i)
        {
            p[i] = (float) phase;
            phase += inc;
            if (phase >= 1.0)
                phase -= std::floor (phase);
        }

        for (int w = 0; w < step.numPhase; ++w)
        {
            const auto& slot = step.phaseSlots[w];
            applyPhaseWarp (slot, p, slot.source != nullptr ? slot.source + start : nullptr, len);
        }

        for (int i = 0; i < len; ++i)
            s[i] = reader.read (p[i]);

        if (step.mirrorAmount > 0.0f)
            for (int i = 0; i < len; ++i)
            {
                const float mirrored = reader.read (p[i] < 0.5f ? 2.0f * p[i] : 2.0f - 2.0f * p[i]);
                s[i] = s[i] + step.mirrorAmount * (mirrored - s[i]);
            }
        for (int w = 0; w < step.numShape; ++w)
        {
            const auto& slot = step.shapeSlots[w];
            applyShapeWarp (slot, s, slot.source != nullptr ? slot.source + start : nullptr, len);
        }

        float* l = left + start;
        float* r = right + start;
        float* m = mono + start;
        for (int i = 0; i < len; ++i)
        {
            l[i] += s[i] * gL;
            r[i] += s[i] * gR;
            m[i] += s[i] * monoScale;
        }
    }
    voice.phase = phase;
}

template <bool warped, bool blend>
void renderAllVoices (UnisonVoice* voices, int u, const StepSetup& step, float* left, float* right, float* mono, int n) noexcept
{
    for (int v = 0; v < u; ++v)
        renderVoice<warped, blend> (voices[v], step, left, right, mono, n);
}

} // namespace

int warpSourceOf (int mode) noexcept
{
    if (mode >= warpFmA && mode <= warpFmNoise)
        return mode - warpFmA;
    if (mode >= warpAmA && mode <= warpAmSub)
        return mode - warpAmA;
    if (mode >= warpRmA && mode <= warpRmSub)
        return mode - warpRmA;
    return -1;
}

const float* warpSourceBuffer (int mode, int osc, const float* const* current, const float* const* previous) noexcept
{
    const int source = warpSourceOf (mode);
    if (source < 0)
        return nullptr;
    if (source >= sourceSub)
        return current[source];
    return source < osc ? current[source] : previous[source];
}

double warpMipFactor (int mode, float amount) noexcept
{
    const double a = amount;
    switch (mode)
    {
        case warpSync:      return 1.0 + 7.0 * a;
        case warpBendPlus:  return 1.0 + 4.0 * a;
        case warpBendMinus: return 1.0 + 3.0 * a;
        case warpPwm:       return 1.0 / (1.0 - 0.96 * a);
        case warpMirror:    return 1.0 + a;
        case warpFmA: case warpFmB: case warpFmC: case warpFmSub: case warpFmNoise:
            return 1.0 + 6.0 * a;
        default:
            return 1.0;
    }
}

int mipLevelForIncrement (double increment) noexcept
{
    const double harmonics = 0.5 / std::max (increment, 1e-9);
    double limit = 1024.0;
    for (int level = 0; level < 10; ++level, limit *= 0.5)
        if (harmonics >= limit)
            return level;
    return 10;
}

void renderOscillator (double phases[maxUnison], const OscillatorParams& p, float frequency, float sampleRate,
                       float* left, float* right, float* mono, int n)
{
    std::fill (mono, mono + std::max (n, 0), 0.0f);
    const sv::Wavetable* table = p.table;
    if (table == nullptr || table->frameCount < 1 || n <= 0)
        return;

    const int u = std::clamp (p.unison, 1, maxUnison);
    const int lastFrame = table->frameCount - 1;
    const float pos = std::clamp (p.position, 0.0f, 1.0f) * (float) lastFrame;
    const int f0 = std::min ((int) pos, lastFrame);
    const int f1 = std::min (f0 + 1, lastFrame);
    const float ff = pos - (float) f0;

    const float fo = frequency * std::exp2 (p.pitchOffset / 12.0f);
    const double mipFactor = warpMipFactor (p.warpMode[0], p.warpAmount[0]) * warpMipFactor (p.warpMode[1], p.warpAmount[1]);
    const float g = p.level / std::sqrt ((float) u);
    const float monoScale = 1.0f / (float) u;

    Slot phaseSlots[2], shapeSlots[2];
    int numPhase = 0, numShape = 0;
    float mirrorAmount = 0.0f;
    for (int slot = 0; slot < 2; ++slot)
    {
        const Slot w { p.warpMode[slot], p.warpAmount[slot], p.warpSource[slot] };
        if (! (w.amount > 0.0f))
            continue;
        if (w.mode == warpMirror)
            mirrorAmount = w.amount;
        else if (isPhaseWarp (w.mode))
            phaseSlots[numPhase++] = w;
        else if (isShapeWarp (w.mode))
            shapeSlots[numShape++] = w;
    }
    const bool warped = numPhase > 0 || numShape > 0 || mirrorAmount > 0.0f;

    UnisonVoice voices[maxUnison];
    for (int v = 0; v < u; ++v)
    {
        auto& voice = voices[v];
        const float x = u == 1 ? 0.0f : 2.0f * (float) v / (float) (u - 1) - 1.0f;
        voice.inc = std::exp2 ((double) (x * p.detune * 50.0f / 1200.0f)) * (double) fo / (double) sampleRate;
        const int level = mipLevelForIncrement (voice.inc * mipFactor);
        voice.frameA = table->level (f0, level);
        voice.frameB = table->level (f1, level);

        const float q = std::clamp (x * p.width + p.pan, -1.0f, 1.0f);
        const float angle = (q + 1.0f) * juce::MathConstants<float>::pi / 4.0f;
        voice.gL = std::cos (angle) * g * std::sqrt (2.0f);
        voice.gR = std::sin (angle) * g * std::sqrt (2.0f);
        voice.phase = phases[v];
    }

    const StepSetup step { phaseSlots, numPhase, mirrorAmount, shapeSlots, numShape, ff, monoScale };
    const bool blend = ff != 0.0f;
    if (warped)
        blend ? renderAllVoices<true, true> (voices, u, step, left, right, mono, n)
              : renderAllVoices<true, false> (voices, u, step, left, right, mono, n);
    else
        blend ? renderAllVoices<false, true> (voices, u, step, left, right, mono, n)
              : renderAllVoices<false, false> (voices, u, step, left, right, mono, n);

    for (int v = 0; v < u; ++v)
        phases[v] = voices[v].phase;
}
