#include "core/Oscillator.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float pi = 3.14159265358979323846f;

inline float frac (float x) noexcept { return x - std::floor (x); }

struct FrameReader
{
    const float* a;   // frame f0 at the chosen level
    const float* b;   // frame f1 at the chosen level
    float ff;

    float read (float p) const noexcept
    {
        const float x = p * (float) sv::Wavetable::frameSize;
        int j = (int) x;
        j = j < 0 ? 0 : (j > sv::Wavetable::frameSize - 1 ? sv::Wavetable::frameSize - 1 : j);
        const float t = x - (float) j;
        const float s0 = a[j] + t * (a[j + 1] - a[j]);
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

inline float applyPhaseWarp (const Slot& w, float p, int i) noexcept
{
    const float a = w.amount;
    switch (w.mode)
    {
        case warpSync:
            return frac (p * (1.0f + 7.0f * a));
        case warpBendPlus:
        {
            const float m = 6.0f * a;
            return p * (1.0f + m) / (1.0f + p * m);
        }
        case warpBendMinus:
        {
            const float m = -0.86f * a;
            return p * (1.0f + m) / (1.0f + p * m);
        }
        case warpPwm:
        {
            const float width = 0.5f - 0.48f * a;
            return p < width ? 0.5f * p / width : 0.5f + 0.5f * (p - width) / (1.0f - width);
        }
        case warpQuantize:
        {
            const float steps = std::exp2 (1.0f + 10.0f * (1.0f - a));
            return std::floor (p * steps) / steps;
        }
        case warpFmA: case warpFmB: case warpFmC: case warpFmSub: case warpFmNoise:
            return w.source != nullptr ? frac (p + 2.0f * a * w.source[i]) : p;
        default:
            return p;
    }
}

inline float applyShapeWarp (const Slot& w, float s, int i) noexcept
{
    const float a = w.amount;
    switch (w.mode)
    {
        case warpFold:
            return std::sin (0.5f * pi * (1.0f + 5.0f * a) * s);
        case warpAsym:
            return s < 0.0f ? s * (1.0f - 0.9f * a) : s;
        case warpAmA: case warpAmB: case warpAmC: case warpAmSub:
            return w.source != nullptr ? s * (a * (0.5f + 0.5f * w.source[i]) + 1.0f - a) : s;
        case warpRmA: case warpRmB: case warpRmC: case warpRmSub:
            return w.source != nullptr ? s * (a * w.source[i] + 1.0f - a) : s;
        default:
            return s;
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

// The per-sample loop of one unison voice. The slot lists hold only active slots, in slot order.
template <bool warped>
void renderVoice (double& phase, double inc, const FrameReader& reader, const Slot* phaseSlots, int numPhase,
                  float mirrorAmount, const Slot* shapeSlots, int numShape, float gL, float gR, float monoScale,
                  float* left, float* right, float* mono, int n) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        float p = (float) phase;
        float s;
        if constexpr (warped)
        {
            for (int w = 0; w < numPhase; ++w)
                p = applyPhaseWarp (phaseSlots[w], p, i);
            s = reader.read (p);
            if (mirrorAmount > 0.0f)
            {
                const float mirrored = reader.read (p < 0.5f ? 2.0f * p : 2.0f - 2.0f * p);
                s = s + mirrorAmount * (mirrored - s);
            }
            for (int w = 0; w < numShape; ++w)
                s = applyShapeWarp (shapeSlots[w], s, i);
        }
        else
        {
            s = reader.read (p);
        }
        left[i] += s * gL;
        right[i] += s * gR;
        mono[i] += s * monoScale;

        phase += inc;
        if (phase >= 1.0)
            phase -= std::floor (phase);
    }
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

void renderOscillator (double phases[16], const OscillatorParams& p, float frequency, float sampleRate,
                       float* left, float* right, float* mono, int n)
{
    std::fill (mono, mono + std::max (n, 0), 0.0f);
    const sv::Wavetable* table = p.table;
    if (table == nullptr || table->frameCount < 1 || n <= 0)
        return;

    const int u = std::clamp (p.unison, 1, 16);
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

    for (int v = 0; v < u; ++v)
    {
        const float x = u == 1 ? 0.0f : 2.0f * (float) v / (float) (u - 1) - 1.0f;
        const double inc = std::exp2 ((double) (x * p.detune * 50.0f / 1200.0f)) * (double) fo / (double) sampleRate;
        const int level = mipLevelForIncrement (inc * mipFactor);
        const FrameReader reader { table->level (f0, level), table->level (f1, level), ff };

        const float q = std::clamp (x * p.width + p.pan, -1.0f, 1.0f);
        const float angle = (q + 1.0f) * pi / 4.0f;
        const float gL = std::cos (angle) * g * std::sqrt (2.0f);
        const float gR = std::sin (angle) * g * std::sqrt (2.0f);

        double phase = phases[v];
        if (warped)
            renderVoice<true> (phase, inc, reader, phaseSlots, numPhase, mirrorAmount, shapeSlots, numShape,
                               gL, gR, monoScale, left, right, mono, n);
        else
            renderVoice<false> (phase, inc, reader, phaseSlots, numPhase, mirrorAmount, shapeSlots, numShape,
                                gL, gR, monoScale, left, right, mono, n);
        phases[v] = phase;
    }
}
