/*
 * Renders one wavetable oscillator with 1 to 16 unison voices into stereo and mono buses.
 * renderOscillator reduces the parameters to per-step settings and to per-voice increments, gains
 * and mip levels. It then picks one of four template loops, with or without warps and with or
 * without blending between frames, so the per-sample loop carries no such branch. Each voice adds
 * into left and right, which are never cleared here, and into mono, which is zeroed first. The
 * caller's phases array keeps each voice's phase from one call to the next.
 */
#include "core/Oscillator.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float pi = 3.14159265358979323846f;

// Returns a result in [0, 1) for negative input too, for example frac (-0.25) = 0.75, which the FM
// warp needs.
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
        // The clamp keeps warped phases inside the frame. Because a[j + 1] is read, each level
        // must hold frameSize + 1 samples.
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
    float steps = 0.0f;   // quantize: exp2 (1 + 10 (1 - a)), a per-step constant
};

inline float applyPhaseWarp (const Slot& w, float p, int i) noexcept
{
    const float a = w.amount;
    switch (w.mode)
    {
        case warpSync:
            // Reads the wave 1 + 7a times per cycle, so a = 1 gives eight cycles.
            return frac (p * (1.0f + 7.0f * a));
        case warpBendPlus:
        {
            const float m = 6.0f * a;
            // Maps 0 to 0 and 1 to 1 while bending the middle. At a = 1, m = 6 and p = 0.5 goes to
            // 0.5 × 7 / 4 = 0.875.
            return p * (1.0f + m) / (1.0f + p * m);
        }
        case warpBendMinus:
        {
            // Bends the other way: at a = 1, p = 0.5 goes to 0.5 × 0.14 / 0.57 ≈ 0.12.
            const float m = -0.86f * a;
            return p * (1.0f + m) / (1.0f + p * m);
        }
        case warpPwm:
        {
            const float width = 0.5f - 0.48f * a;
            // Squeezes the first half of the wave into width, which goes down to 0.02 at a = 1,
            // and stretches the second half over the rest.
            return p < width ? 0.5f * p / width : 0.5f + 0.5f * (p - width) / (1.0f - width);
        }
        case warpQuantize:
            // At a = 1, steps is 2, so the phase snaps to 0 or 0.5.
            return std::floor (p * w.steps) / w.steps;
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
            // At a = 0 this is sin (π/2 × s), which keeps ±1 at ±1; higher amounts fold the wave
            // over itself.
            return std::sin (0.5f * pi * (1.0f + 5.0f * a) * s);
        case warpAsym:
            return s < 0.0f ? s * (1.0f - 0.9f * a) : s;
        case warpAmA: case warpAmB: case warpAmC: case warpAmSub:
            // At a = 0 the gain is 1. At a = 1 the gain is the source mapped to 0..1.
            return w.source != nullptr ? s * (a * (0.5f + 0.5f * w.source[i]) + 1.0f - a) : s;
        case warpRmA: case warpRmB: case warpRmC: case warpRmSub:
            // Like AM, but at a = 1 the source multiplies as it is, bipolar.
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
    // The FM modes lie within the range from fold to ring modulation and are excluded. Mirror is
    // matched before either test is made.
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

template <bool warped, bool blend>
inline float voiceSample (const FrameReader<blend>& reader, const StepSetup& step, float p, int i) noexcept
{
    if constexpr (! warped)
        return reader.read (p);

    for (int w = 0; w < step.numPhase; ++w)
        p = applyPhaseWarp (step.phaseSlots[w], p, i);
    float s = reader.read (p);
    if (step.mirrorAmount > 0.0f)
    {
        // Reads the wave at twice the speed, then backwards, and crossfades toward it by the
        // mirror amount.
        const float mirrored = reader.read (p < 0.5f ? 2.0f * p : 2.0f - 2.0f * p);
        s = s + step.mirrorAmount * (mirrored - s);
    }
    for (int w = 0; w < step.numShape; ++w)
        s = applyShapeWarp (step.shapeSlots[w], s, i);
    return s;
}

// The per-sample loop of one unison voice; voices are rendered one after another and each adds
// its samples into the buses.
template <bool warped, bool blend>
void renderVoice (UnisonVoice& voice, const StepSetup& step, float* __restrict left, float* __restrict right,
                  float* __restrict mono, int n) noexcept
{
    const FrameReader<blend> reader { voice.frameA, voice.frameB, step.ff };
    const double inc = voice.inc;
    const float gL = voice.gL, gR = voice.gR, monoScale = step.monoScale;
    // The phase is kept in double, so small increments keep adding up over long notes.
    double phase = voice.phase;

    for (int i = 0; i < n; ++i)
    {
        const float s = voiceSample<warped, blend> (reader, step, (float) phase, i);
        left[i] += s * gL;
        right[i] += s * gR;
        mono[i] += s * monoScale;

        phase += inc;
        if (phase >= 1.0)
            phase -= std::floor (phase);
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
    // Each group maps its modes in order to source numbers counted from 0.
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
    // Sources numbered sourceSub and above always read the current buffer. An oscillator with a
    // lower index than osc also reads current; its own and later ones read previous.
    if (source >= sourceSub)
        return current[source];
    return source < osc ? current[source] : previous[source];
}

// Warps that read the wave faster add higher harmonics. This factor multiplies the increment
// before a mip level is chosen: sync at a = 1 is read as if pitched 8 times higher, and PWM at a =
// 1 as 1 / 0.04 = 25 times.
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
    // 0.5 / increment is the number of harmonics below Nyquist. The max keeps a zero increment
    // from dividing by zero and sends it to level 0.
    const double harmonics = 0.5 / std::max (increment, 1e-9);
    double limit = 1024.0;
    // Level 0 when 1024 or more harmonics fit, and each level halves the limit. At 440 Hz and 48
    // kHz, 0.5 / 0.00917 ≈ 54.5 passes the limit 32 at level 5. Below 2 harmonics, the level is
    // 10.
    for (int level = 0; level < 10; ++level, limit *= 0.5)
        if (harmonics >= limit)
            return level;
    return 10;
}

void renderOscillator (double phases[16], const OscillatorParams& p, float frequency, float sampleRate,
                       float* left, float* right, float* mono, int n)
{
    // Mono is zeroed even on the early return; left and right are left untouched.
    std::fill (mono, mono + std::max (n, 0), 0.0f);
    const sv::Wavetable* table = p.table;
    if (table == nullptr || table->frameCount < 1 || n <= 0)
        return;

    const int u = std::clamp (p.unison, 1, 16);
    const int lastFrame = table->frameCount - 1;
    // With 32 frames and position 0.5, pos = 15.5, so f0 = 15, f1 = 16 and ff = 0.5. At position
    // 1, both frames are 31 and ff is 0.
    const float pos = std::clamp (p.position, 0.0f, 1.0f) * (float) lastFrame;
    const int f0 = std::min ((int) pos, lastFrame);
    const int f1 = std::min (f0 + 1, lastFrame);
    const float ff = pos - (float) f0;

    // pitchOffset is in semitones, so +12 doubles the frequency.
    const float fo = frequency * std::exp2 (p.pitchOffset / 12.0f);
    const double mipFactor = warpMipFactor (p.warpMode[0], p.warpAmount[0]) * warpMipFactor (p.warpMode[1], p.warpAmount[1]);
    // Dividing by the square root of u keeps the summed loudness of uncorrelated voices about
    // level; mono instead averages the voices.
    const float g = p.level / std::sqrt ((float) u);
    const float monoScale = 1.0f / (float) u;

    Slot phaseSlots[2], shapeSlots[2];
    int numPhase = 0, numShape = 0;
    float mirrorAmount = 0.0f;
    for (int slot = 0; slot < 2; ++slot)
    {
        Slot w { p.warpMode[slot], p.warpAmount[slot], p.warpSource[slot] };
        // A zero or NaN amount switches the slot off. A slot whose mode belongs to no group is
        // dropped.
        if (! (w.amount > 0.0f))
            continue;
        if (w.mode == warpMirror)
            mirrorAmount = w.amount;
        else if (isPhaseWarp (w.mode))
        {
            if (w.mode == warpQuantize)
                w.steps = std::exp2 (1.0f + 10.0f * (1.0f - w.amount));
            phaseSlots[numPhase++] = w;
        }
        else if (isShapeWarp (w.mode))
            shapeSlots[numShape++] = w;
    }
    const bool warped = numPhase > 0 || numShape > 0 || mirrorAmount > 0.0f;

    UnisonVoice voices[16];
    for (int v = 0; v < u; ++v)
    {
        auto& voice = voices[v];
        // Spreads the voices evenly from -1 to 1. With detune 1, the outer voices sit ±50 cents
        // away.
        const float x = u == 1 ? 0.0f : 2.0f * (float) v / (float) (u - 1) - 1.0f;
        voice.inc = std::exp2 ((double) (x * p.detune * 50.0f / 1200.0f)) * (double) fo / (double) sampleRate;
        // Each voice picks its own level, because detune gives each voice a different increment.
        const int level = mipLevelForIncrement (voice.inc * mipFactor);
        voice.frameA = table->level (f0, level);
        voice.frameB = table->level (f1, level);

        const float q = std::clamp (x * p.width + p.pan, -1.0f, 1.0f);
        // Equal-power pan over a quarter circle. The √2 gives gain g per side at the centre, since
        // cos (π/4) × √2 = 1.
        const float angle = (q + 1.0f) * pi / 4.0f;
        voice.gL = std::cos (angle) * g * std::sqrt (2.0f);
        voice.gR = std::sin (angle) * g * std::sqrt (2.0f);
        voice.phase = phases[v];
    }

    const StepSetup step { phaseSlots, numPhase, mirrorAmount, shapeSlots, numShape, ff, monoScale };
    // On an exact frame, the read from the second frame is skipped.
    const bool blend = ff != 0.0f;
    if (warped)
        blend ? renderAllVoices<true, true> (voices, u, step, left, right, mono, n)
              : renderAllVoices<true, false> (voices, u, step, left, right, mono, n);
    else
        blend ? renderAllVoices<false, true> (voices, u, step, left, right, mono, n)
              : renderAllVoices<false, false> (voices, u, step, left, right, mono, n);

    // Saved so the next call continues each voice's wave without a jump.
    for (int v = 0; v < u; ++v)
        phases[v] = voices[v].phase;
}
