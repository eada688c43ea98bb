#include "core/dsp/Oscillator.h"
#include "core/wavetable/FactoryWavetables.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cmath>
#include <vector>

// A warped oscillator changes its internal rate as its pitch crosses the thresholds; the changes
// must not be heard. Warps that read no source render ahead by the decimator's latency, so every
// rate lines up with the table's own, and an incoming rate is heard only once its decimator holds a
// full history: a render that changes rate as it glides is at every moment close to a render held
// at one of the rates throughout.
namespace
{
struct GlideRender
{
    std::vector<float> left, mono;
};

// One voice of the Basic Shapes saw with a warp, its frequency gliding from `from` to `to` and
// back over `seconds`, in steps of 16 samples.
GlideRender renderSweep (int fixedFactor, int mode, float amount, double from, double to, double seconds, float rate)
{
    static const auto table = sv::makeBasicShapesTable();
    OscillatorParams p;
    p.table = table.get();
    p.position = 2.0f / 3.0f;
    p.level = 1.0f;
    p.warpMode[0] = mode;
    p.warpAmount[0] = amount;
    OscillatorSetup setup;
    setup.fixedFactor = fixedFactor;
    double phases[maxUnison] {};
    // A warp that reads a source reads a sine at the oscillator's own pitch.
    float source[16];
    double sourcePhase = 0.0;
    if (warpSourceOf (mode) >= 0)
        p.warpSource[0] = source;
    const int total = (int) (seconds * rate);
    GlideRender out;
    out.left.assign ((size_t) total, 0.0f);
    out.mono.assign ((size_t) total, 0.0f);
    float right[16];
    for (int pos = 0; pos < total; pos += 16)
    {
        const double x = (double) pos / total;
        const double glide = x < 0.5 ? 2.0 * x : 2.0 - 2.0 * x;
        const float frequency = (float) (from * std::pow (to / from, glide));
        const int n = std::min (16, total - pos);
        for (int i = 0; i < n; ++i)
        {
            source[i] = (float) std::sin (juce::MathConstants<double>::twoPi * sourcePhase);
            sourcePhase += frequency / rate;
            sourcePhase -= std::floor (sourcePhase);
        }
        renderOscillator (setup, phases, p, frequency, rate, out.left.data() + pos, right, out.mono.data() + pos, n);
    }
    return out;
}

// Over windows of 512 samples, the RMS of (a - b) in dB re the window's RMS of b; the largest
// over all windows of the smallest over the bs: how far a strays from whichever of the bs it is
// nearest at each moment.
double worstNearestDifferenceDb (const std::vector<float>& a, const std::vector<const std::vector<float>*>& bs)
{
    double worst = -300.0;
    for (size_t start = 0; start + 512 <= a.size(); start += 256)
    {
        double nearest = 300.0;
        for (const auto* b : bs)
        {
            double difference = 0.0, level = 0.0;
            for (size_t i = start; i < start + 512; ++i)
            {
                difference += (double) (a[i] - (*b)[i]) * (a[i] - (*b)[i]);
                level += (double) (*b)[i] * (*b)[i];
            }
            nearest = std::min (nearest, 10.0 * std::log10 ((difference + 1e-30) / (level + 1e-30)));
        }
        worst = std::max (worst, nearest);
    }
    return worst;
}
} // namespace

TEST (OscillatorOversampling, RateChangesAcrossAGlideAreNotHeard)
{
    // 200 Hz to 4 kHz and back passes the table's own rate, 2x, 4x and 8x both ways at each rate.
    // Held at one rate, it differs from the others in the top of the band (how richly each reads
    // the table) by 10 to 20 dB below the signal, and a crossfade window strays from both ends by
    // 21 to 27 dB. An incoming decimator heard cold strays by 11 to 15 dB, a rate out of step by
    // more than the signal.
    struct Row
    {
        int mode;
        float amount;
        float rate;
    };
    const Row rows[] = { { warpSync, 0.3f, 48000.0f }, { warpBendPlus, 0.5f, 44100.0f }, { warpAsym, 1.0f, 96000.0f },
                         { warpMirror, 0.7f, 48000.0f } };
    for (const auto& r : rows)
    {
        const auto changing = renderSweep (0, r.mode, r.amount, 200.0, 4000.0, 2.0, r.rate);
        std::vector<GlideRender> held;
        for (int factor : { 1, 2, 4, 8 })
            held.push_back (renderSweep (factor, r.mode, r.amount, 200.0, 4000.0, 2.0, r.rate));
        const double left = worstNearestDifferenceDb (changing.left, { &held[0].left, &held[1].left, &held[2].left, &held[3].left });
        const double mono = worstNearestDifferenceDb (changing.mono, { &held[0].mono, &held[1].mono, &held[2].mono, &held[3].mono });
        EXPECT_LT (left, -18.0) << "mode " << r.mode << " at " << r.rate;
        EXPECT_LT (mono, -18.0) << "mode " << r.mode << " at " << r.rate;
        RecordProperty ("mode " + std::to_string (r.mode), std::to_string (left));
    }
}

TEST (OscillatorOversampling, WarpsReadingASourceChangeBetweenHigherRatesUnheard)
{
    // A warp that reads a source stays in time with it, so it comes out late by the resampling
    // filters' latency, the same at 2x, 4x and 8x: between those rates it changes as smoothly as
    // the warps that read none. (From the table's own rate, which is not late, it crossfades.)
    // 800 Hz to 4 kHz and back stays at 2x and above.
    for (int mode : { warpRmB, warpFmB, warpAmB })
    {
        const auto changing = renderSweep (0, mode, 0.8f, 800.0, 4000.0, 2.0, 48000.0f);
        std::vector<GlideRender> held;
        for (int factor : { 2, 4, 8 })
            held.push_back (renderSweep (factor, mode, 0.8f, 800.0, 4000.0, 2.0, 48000.0f));
        EXPECT_LT (worstNearestDifferenceDb (changing.left, { &held[0].left, &held[1].left, &held[2].left }), -18.0)
            << "mode " << mode;
    }
}

TEST (OscillatorOversampling, FactorFollowsTheHarmonicsThatFitWithHysteresis)
{
    // Harmonics below Nyquist: 32 and more need nothing, under 32 2x, under 24 4x, under 12 8x; on
    // the way back down a factor holds until 6 % past its threshold.
    const auto inc = [] (double harmonics) { return 0.5 / harmonics; };
    struct Row
    {
        double harmonics;
        int current, expected;
    };
    const Row rows[] = { { 100.0, 0, 1 }, { 32.0, 0, 1 }, { 31.0, 0, 2 }, { 24.0, 0, 2 }, { 23.0, 0, 4 }, { 11.9, 0, 8 },
                         { 2.0, 1, 8 },   { 33.0, 2, 2 }, { 34.5, 2, 1 }, { 25.0, 4, 4 }, { 26.0, 4, 2 }, { 100.0, 8, 1 } };
    for (const auto& r : rows)
        EXPECT_EQ (oversamplingFactorFor (inc (r.harmonics), r.current), r.expected) << r.harmonics << " from " << r.current;
}
