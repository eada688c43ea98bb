#include "core/dsp/Oscillator.h"
#include "core/dsp/OscillatorKernel.h"
#include "core/wavetable/WavetableBank.h"

#include <gtest/gtest.h>
#include <hwy/targets.h>
#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// The vectorised oscillator against the per-sample formulas written out one sample and one voice
// at a time, on every instruction set this build carries that the machine runs. Both keep the
// phase as a 32-bit fraction of a cycle per sample, so they read the same table positions; what
// may differ is the rounding of the interpolation and the sums (fused multiply-adds, the order of
// the unison sum) and the vector sine of the fold warp.
namespace
{
constexpr int step = 16;

double fractionOf (double x) { return x - std::floor (x); }

uint32_t fixedPhase (double phase) { return (uint32_t) (int64_t) (fractionOf (phase) * 4294967296.0); }
uint32_t fixedIncrement (double inc) { return (uint32_t) (int64_t) (fractionOf (inc) * 4294967296.0 + 0.5); }

float readTable (const float* frameA, const float* frameB, float ff, float p)
{
    const float x = p * 2048.0f;
    const int j = std::clamp ((int) x, 0, 2047);
    const float t = x - (float) j;
    const float s0 = frameA[j] + t * (frameA[j + 1] - frameA[j]);
    const float s1 = frameB[j] + t * (frameB[j + 1] - frameB[j]);
    return s0 + ff * (s1 - s0);
}

// One step of the oscillator, sample by sample and voice by voice.
void scalarOscillator (double* phases, const OscillatorParams& p, float frequency, float rate, float* left, float* right,
                       float* mono, int n)
{
    std::fill (mono, mono + n, 0.0f);
    const sv::Wavetable* table = p.table;
    if (table == nullptr)
        return;
    const int u = std::clamp (p.unison, 1, 16);
    const int last = table->frameCount - 1;
    const float pos = std::clamp (p.position, 0.0f, 1.0f) * (float) last;
    const int f0 = std::min ((int) pos, last);
    const int f1 = std::min (f0 + 1, last);
    const float ff = pos - (float) f0;
    const float fo = frequency * std::exp2 (p.pitchOffset / 12.0f);
    // The level choice is not the kernel's: the product's own functions serve here.
    const double mipFactor = mipFactorFor (p, rate);
    const float g = p.level / std::sqrt ((float) u);
    float mirror = 0.0f;
    for (int slot = 0; slot < 2; ++slot)
        if (p.warpMode[slot] == warpMirror && p.warpAmount[slot] > 0.0f)
            mirror = p.warpAmount[slot];

    for (int v = 0; v < u; ++v)
    {
        const float x = u == 1 ? 0.0f : 2.0f * (float) v / (float) (u - 1) - 1.0f;
        const double inc = std::exp2 ((double) (x * p.detune * 50.0f / 1200.0f)) * fo / rate;
        const int level = mipLevelForIncrement (inc * mipFactor);
        const float* a = table->level (f0, level);
        const float* b = table->level (f1, level);
        const float q = std::clamp (x * p.width + p.pan, -1.0f, 1.0f);
        const float angle = (q + 1.0f) * juce::MathConstants<float>::pi / 4.0f;
        const float gL = std::cos (angle) * g * std::sqrt (2.0f);
        const float gR = std::sin (angle) * g * std::sqrt (2.0f);
        const uint32_t start = fixedPhase (phases[v]), increment = fixedIncrement (inc);

        for (int i = 0; i < n; ++i)
        {
            float ph = (float) ((start + (uint32_t) i * increment) >> 8) / 16777216.0f;
            for (int slot = 0; slot < 2; ++slot)
            {
                const float w = p.warpAmount[slot];
                const float* src = p.warpSource[slot];
                if (! (w > 0.0f))
                    continue;
                switch (p.warpMode[slot])
                {
                    case warpSync: { const float y = ph * (1.0f + 7.0f * w); ph = y - std::floor (y); break; }
                    case warpBendPlus: { const float m = 6.0f * w; ph = ph * (1.0f + m) / (1.0f + ph * m); break; }
                    case warpBendMinus: { const float m = -0.86f * w; ph = ph * (1.0f + m) / (1.0f + ph * m); break; }
                    case warpPwm:
                    {
                        const float width = 0.5f - 0.48f * w;
                        ph = ph < width ? 0.5f * ph / width : 0.5f + 0.5f * (ph - width) / (1.0f - width);
                        break;
                    }
                    case warpQuantize: { const float s = std::exp2 (1.0f + 10.0f * (1.0f - w)); ph = std::floor (ph * s) / s; break; }
                    case warpFmA: case warpFmB: case warpFmC: case warpFmSub: case warpFmNoise:
                        if (src != nullptr)
                        {
                            const float y = ph + 2.0f * w * src[i];
                            ph = y - std::floor (y);
                        }
                        break;
                    default: break;
                }
            }
            float s = readTable (a, b, ff, ph);
            if (mirror > 0.0f)
                s = s + mirror * (readTable (a, b, ff, ph < 0.5f ? 2.0f * ph : 2.0f - 2.0f * ph) - s);
            for (int slot = 0; slot < 2; ++slot)
            {
                const float w = p.warpAmount[slot];
                const float* src = p.warpSource[slot];
                if (! (w > 0.0f))
                    continue;
                const int mode = p.warpMode[slot];
                if (mode == warpFold)
                    s = std::sin (0.5f * juce::MathConstants<float>::pi * (1.0f + 5.0f * w) * s);
                else if (mode == warpAsym)
                    s = s < 0.0f ? s * (1.0f - 0.9f * w) : s;
                else if (mode >= warpAmA && mode <= warpAmSub && src != nullptr)
                    s = s * (w * (0.5f + 0.5f * src[i]) + 1.0f - w);
                else if (mode >= warpRmA && mode <= warpRmSub && src != nullptr)
                    s = s * (w * src[i] + 1.0f - w);
            }
            left[i] += s * gL;
            right[i] += s * gR;
            mono[i] += s / (float) u;
        }
        phases[v] = fractionOf (phases[v] + n * inc);
    }
}

// Runs f once on every instruction set the build carries and the machine runs, then returns to
// the best one.
template <typename F>
void onEveryInstructionSet (F&& f)
{
    for (const int64_t target : hwy::SupportedAndGeneratedTargets())
    {
        hwy::SetSupportedTargetsForTest (target);
        hwy::SupportedTargets();
        SCOPED_TRACE (hwy::TargetName (target));
        f (hwy::TargetName (target));
    }
    hwy::SetSupportedTargetsForTest (0);
    hwy::SupportedTargets();
}

const sv::Wavetable& bankTable (int index) { return *sv::sharedFactoryBank()->tablePtr (index); }

struct Case
{
    int unison;
    float detune, width, pan;
    int mode1;
    float amount1;
    int mode2;
    float amount2;
    float frequency, pitchOffset, rate;
};

OscillatorParams paramsFor (const Case& c, float level)
{
    OscillatorParams p;
    p.level = level;
    p.unison = c.unison;
    p.detune = c.detune;
    p.width = c.width;
    p.pan = c.pan;
    p.pitchOffset = c.pitchOffset;
    p.warpMode[0] = c.mode1;
    p.warpAmount[0] = c.amount1;
    p.warpMode[1] = c.mode2;
    p.warpAmount[1] = c.amount2;
    return p;
}

// Renders the case for a number of steps through the product (one setup kept throughout, as a
// voice does) and through the scalar formulas, with the step length, position and table changing
// between steps; returns the largest difference of any output sample.
float largestDifference (const Case& c, double* finalPhaseDifference)
{
    float source[2][step];
    for (int i = 0; i < step; ++i)
    {
        source[0][i] = std::sin (0.7f * (float) i + 0.3f);
        source[1][i] = i % 3 == 0 ? -1.0f : 0.45f;
    }
    OscillatorParams p = paramsFor (c, 0.8f);
    for (int slot = 0; slot < 2; ++slot)
        p.warpSource[slot] = warpSourceOf (p.warpMode[slot]) >= 0 ? source[slot] : nullptr;

    OscillatorSetup setup;
    setup.fixedFactor = 1;   // the table's own rate, where the formulas hold sample for sample
    double ours[maxUnison], theirs[maxUnison];
    for (int v = 0; v < maxUnison; ++v)
        ours[v] = theirs[v] = fractionOf (0.37 * v + 0.011);

    const int lengths[] = { 16, 16, 7, 16, 1, 16, 13, 16, 16 };
    const float positions[] = { 0.0f, 0.0f, 0.37f, 0.37f, 1.0f, 0.52f, 0.52f, 0.9f, 0.9f };
    const int tables[] = { 1, 1, 1, 3, 3, 2, 0, 4, 4 };   // switching tables between steps
    float worst = 0.0f;
    for (int s = 0; s < (int) std::size (lengths); ++s)
    {
        const int n = lengths[s];
        p.table = &bankTable (tables[s]);
        p.position = positions[s];
        float l1[step] {}, r1[step] {}, m1[step], l2[step] {}, r2[step] {}, m2[step];
        renderOscillator (setup, ours, p, c.frequency, c.rate, l1, r1, m1, n);
        scalarOscillator (theirs, p, c.frequency, c.rate, l2, r2, m2, n);
        for (int i = 0; i < n; ++i)
        {
            if (! (std::isfinite (l1[i]) && std::isfinite (r1[i]) && std::isfinite (m1[i])))
                return INFINITY;
            worst = std::max ({ worst, std::abs (l1[i] - l2[i]), std::abs (r1[i] - r2[i]), std::abs (m1[i] - m2[i]) });
        }
    }
    double phaseDifference = 0.0;
    for (int v = 0; v < maxUnison; ++v)
        phaseDifference = std::max (phaseDifference, std::abs (ours[v] - theirs[v]));
    *finalPhaseDifference = phaseDifference;
    return worst;
}
} // namespace

TEST (OscillatorKernel, MatchesThePerSampleFormulasOnEveryInstructionSet)
{
    std::vector<Case> cases;
    // Unison counts that leave every remainder, at the usual rates.
    for (int unison : { 1, 2, 3, 4, 5, 8, 16 })
        for (float rate : { 44100.0f, 48000.0f, 96000.0f })
            cases.push_back ({ unison, 0.4f, 0.7f, 0.1f, warpNone, 0.0f, warpNone, 0.0f, 261.6f, 0.0f, rate });
    // Every warp mode in either slot, paired with another mode.
    for (int mode = 1; mode < numWarpModes; ++mode)
    {
        const int partner = (mode * 7) % numWarpModes;
        cases.push_back ({ 5, 0.3f, 1.0f, 0.0f, mode, 0.65f, partner, 0.35f, 440.0f, 7.0f, 48000.0f });
        cases.push_back ({ 3, 0.8f, 0.5f, -0.4f, partner, 0.2f, mode, 1.0f, 97.0f, -12.0f, 44100.0f });
    }
    // Extreme detune and pitch: the lowest note, far above Nyquist (more than a cycle per sample).
    cases.push_back ({ 16, 1.0f, 1.0f, 1.0f, warpNone, 0.0f, warpNone, 0.0f, 8.18f, -24.0f, 96000.0f });
    cases.push_back ({ 16, 1.0f, 1.0f, -1.0f, warpSync, 1.0f, warpFold, 1.0f, 12543.0f, 48.0f, 44100.0f });
    cases.push_back ({ 7, 1.0f, 0.0f, 0.0f, warpFmNoise, 1.0f, warpMirror, 1.0f, 20000.0f, 36.0f, 48000.0f });

    onEveryInstructionSet ([&] (const char*) {
        float worst = 0.0f;
        double worstPhase = 0.0;
        for (const auto& c : cases)
        {
            double phase = 0.0;
            const float difference = largestDifference (c, &phase);
            ASSERT_LT (difference, 2.0e-6f) << "unison " << c.unison << " warps " << c.mode1 << "/" << c.mode2 << " at "
                                            << c.frequency << " Hz, rate " << c.rate;
            worst = std::max (worst, difference);
            worstPhase = std::max (worstPhase, phase);
        }
        // Both keep the phases in double precision between steps.
        EXPECT_LT (worstPhase, 1.0e-12);
        // Outputs reach about 3; the differences are a few float roundings of that (3.4e-7 at most
        // on the machine this was written on, the same on every instruction set).
        EXPECT_LT (worst, 1.0e-6f);
    });
}

TEST (OscillatorKernel, EveryInstructionSetRendersTheSameSound)
{
    // The kernels must agree with each other as closely as with the formulas.
    const Case c { 16, 0.5f, 1.0f, 0.0f, warpBendMinus, 0.5f, warpAsym, 0.7f, 180.0f, 3.0f, 48000.0f };
    std::vector<std::vector<float>> outputs;
    onEveryInstructionSet ([&] (const char*) {
        OscillatorParams p = paramsFor (c, 1.0f);
        p.table = &bankTable (1);
        p.position = 0.41f;
        double phases[maxUnison] {};
        std::vector<float> left (4096, 0.0f), right (4096, 0.0f), mono (4096);
        for (int i = 0; i < 4096; i += step)
            renderOscillator (phases, p, c.frequency, c.rate, left.data() + i, right.data() + i, mono.data() + i, step);
        outputs.push_back (left);
    });
    ASSERT_FALSE (outputs.empty());
    for (const auto& other : outputs)
        for (size_t i = 0; i < other.size(); ++i)
            ASSERT_NEAR (other[i], outputs[0][i], 1.0e-6f) << i;
}

TEST (OscillatorKernel, PhaseStaysExactAfterAnHourOfPlaying)
{
    // An hour of a 440 Hz voice at 48 kHz in 16-sample steps: the phase must sit where
    // 172.8 million increments put it (no drift, no escape from [0, 1)), and the last step must
    // sound as a fresh voice started at that phase does.
    OscillatorParams p;
    p.table = &bankTable (0);
    p.position = 0.5f;
    p.level = 1.0f;
    OscillatorSetup setup;
    double phases[maxUnison] {};
    float left[step], right[step], mono[step];
    constexpr int64_t steps = 48000LL * 3600 / step;
    for (int64_t s = 0; s < steps; ++s)
        renderOscillator (setup, phases, p, 440.0f, 48000.0f, left, right, mono, step);

    const long double increment = (long double) 440.0f / 48000.0L;
    const long double cycles = increment * (long double) (steps * step);
    const double expected = (double) (cycles - std::floor (cycles));
    EXPECT_NEAR (phases[0], expected, 1.0e-9);
    EXPECT_GE (phases[0], 0.0);
    EXPECT_LT (phases[0], 1.0);

    double fresh[maxUnison] {};
    fresh[0] = phases[0];
    float l1[step] {}, r1[step] {}, m1[step], l2[step] {}, r2[step] {}, m2[step];
    renderOscillator (setup, phases, p, 440.0f, 48000.0f, l1, r1, m1, step);
    scalarOscillator (fresh, p, 440.0f, 48000.0f, l2, r2, m2, step);
    for (int i = 0; i < step; ++i)
        ASSERT_NEAR (l1[i], l2[i], 1.0e-5f) << i;
}

TEST (OscillatorKernel, KeptSetupFollowsEveryParameter)
{
    // A kept setup must give exactly what a fresh one gives whenever any input changes.
    float source[step];
    for (int i = 0; i < step; ++i)
        source[i] = 0.1f * (float) i - 0.8f;
    OscillatorParams p;
    p.table = &bankTable (1);
    p.level = 0.7f;
    p.unison = 4;
    p.warpSource[0] = source;
    OscillatorSetup kept;
    double keptPhases[maxUnison] {}, freshPhases[maxUnison] {};
    float frequency = 330.0f, rate = 48000.0f;

    auto compare = [&] (const char* what) {
        float l1[step] {}, r1[step] {}, m1[step], l2[step] {}, r2[step] {}, m2[step];
        renderOscillator (kept, keptPhases, p, frequency, rate, l1, r1, m1, step);
        renderOscillator (freshPhases, p, frequency, rate, l2, r2, m2, step);
        for (int i = 0; i < step; ++i)
        {
            ASSERT_EQ (l1[i], l2[i]) << what << " " << i;
            ASSERT_EQ (r1[i], r2[i]) << what << " " << i;
            ASSERT_EQ (m1[i], m2[i]) << what << " " << i;
        }
    };
    compare ("start");
    p.unison = 9;                compare ("unison");
    p.detune = 0.6f;             compare ("detune");
    p.width = 0.3f;              compare ("width");
    p.pan = -0.5f;               compare ("pan");
    p.level = 0.2f;              compare ("level");
    frequency = 1200.0f;         compare ("frequency");
    p.pitchOffset = -5.0f;       compare ("pitch offset");
    rate = 96000.0f;             compare ("sample rate");
    p.warpMode[0] = warpFmA;
    p.warpAmount[0] = 0.9f;      compare ("warp (mip factor)");
    p.position = 0.77f;          compare ("position");
    p.table = &bankTable (4);    compare ("table");
    p.unison = 2;                compare ("fewer voices");
}
