#include "core/dsp/Oscillator.h"
#include "core/wavetable/Fft.h"
#include "core/wavetable/WavetableBank.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <array>
#include <cmath>

namespace
{
constexpr int controlStep = 16;

// Two frames of equal peak: a sine and the inverted sine.
const sv::Wavetable& sineTable()
{
    static const auto table = [] {
        sv::Spectrum up ((size_t) sv::spectrumSize), down ((size_t) sv::spectrumSize);
        up[1] = { 0.0, -1.0 };
        down[1] = { 0.0, 1.0 };
        return sv::wavetableFromSpectra ("sines", { up, down });
    }();
    return *table;
}

struct Output
{
    std::vector<float> left, right, mono;
    explicit Output (int n) : left ((size_t) n), right ((size_t) n), mono ((size_t) n) {}
};

OscillatorParams params (const sv::Wavetable& table, float level = 1.0f)
{
    OscillatorParams p;
    p.table = &table;
    p.level = level;
    return p;
}

// Renders n samples in 16-sample steps from zeroed phases.
Output render (const OscillatorParams& p, float frequency, int n, float sampleRate = 48000.0f, double* phasesOut = nullptr)
{
    Output out (n);
    double phases[16] {};
    for (int i = 0; i < n; i += controlStep)
    {
        const int len = std::min (controlStep, n - i);
        renderOscillator (phases, p, frequency, sampleRate, out.left.data() + i, out.right.data() + i, out.mono.data() + i, len);
    }
    if (phasesOut != nullptr)
        std::copy (phases, phases + 16, phasesOut);
    return out;
}

float maxDifference (const std::vector<float>& a, const std::vector<float>& b)
{
    float worst = 0.0f;
    for (size_t i = 0; i < a.size(); ++i)
        worst = std::max (worst, std::abs (a[i] - b[i]));
    return worst;
}
} // namespace

TEST (Oscillator, MipLevelThresholds)
{
    struct Case { double harmonicsBelowNyquist; int level; };
    const Case cases[] = { { 5000.0, 0 }, { 1024.0, 0 }, { 1023.9, 1 }, { 512.0, 1 }, { 511.0, 2 }, { 64.0, 4 },
                           { 4.0, 8 }, { 3.9, 9 }, { 2.0, 9 }, { 1.99, 10 }, { 0.1, 10 } };
    for (const auto& c : cases)
        EXPECT_EQ (mipLevelForIncrement (0.5 / c.harmonicsBelowNyquist), c.level) << c.harmonicsBelowNyquist;
    EXPECT_EQ (mipLevelForIncrement (0.0), 0);
    EXPECT_EQ (mipLevelForIncrement (-1.0), 0);
}

TEST (Oscillator, SingleVoiceAtCentrePlaysTheWaveAtItsLevel)
{
    auto p = params (sineTable(), 0.8f);
    p.width = 1.0f;
    const float frequency = 440.0f;
    const auto out = render (p, frequency, 256);
    for (int i = 0; i < 256; ++i)
    {
        const double expected = 0.8 * std::sin (2 * juce::MathConstants<double>::pi * frequency * i / 48000.0);
        ASSERT_NEAR (out.left[(size_t) i], expected, 1e-4) << i;
        ASSERT_NEAR (out.right[(size_t) i], expected, 1e-4) << i;
        ASSERT_NEAR (out.mono[(size_t) i], expected / 0.8, 1e-4) << i;
    }
}

TEST (Oscillator, UnisonGainLawAndCount)
{
    // Sixteen in-phase voices without detune sum to level x sqrt(16); mono stays the plain wave.
    auto p = params (sineTable(), 0.5f);
    const auto one = render (p, 300.0f, 128);
    p.unison = 16;
    double phases[16];
    const auto sixteen = render (p, 300.0f, 128, 48000.0f, phases);
    for (size_t i = 0; i < 128; ++i)
    {
        ASSERT_NEAR (sixteen.left[i], 4.0f * one.left[i], 1e-4);
        ASSERT_NEAR (sixteen.mono[i], one.mono[i], 1e-5);
    }
    EXPECT_GT (phases[15], 0.0);

    // Below 1 renders one voice, above 16 renders sixteen: count the phases that moved.
    for (auto [requested, voices] : { std::pair { 0, 1 }, std::pair { -4, 1 }, std::pair { 40, 16 }, std::pair { 7, 7 } })
    {
        p.unison = requested;
        render (p, 300.0f, 16, 48000.0f, phases);
        EXPECT_EQ (std::count_if (phases, phases + 16, [] (double x) { return x > 0.0; }), voices) << requested;
    }
}

TEST (Oscillator, DetuneSpreadsTheOuterVoicesFiftyCentsApart)
{
    auto p = params (sineTable());
    p.unison = 3;
    p.detune = 1.0f;
    p.pitchOffset = 12.0f;   // one octave up: 200 Hz
    double phases[16];
    const int n = 16;
    render (p, 100.0f, n, 48000.0f, phases);
    const double inc = 200.0 / 48000.0;
    EXPECT_NEAR (phases[0], n * inc * std::exp2 (-50.0 / 1200.0), 1e-9);
    EXPECT_NEAR (phases[1], n * inc, 1e-9);
    EXPECT_NEAR (phases[2], n * inc * std::exp2 (50.0 / 1200.0), 1e-9);
}

TEST (Oscillator, WidthPansTheOuterVoices)
{
    auto p = params (sineTable());
    p.unison = 2;
    p.width = 1.0f;
    const auto out = render (p, 440.0f, 64);
    // Voice 0 sits hard left, voice 1 hard right, each at level / sqrt(2) x sqrt(2) = level.
    for (size_t i = 0; i < 64; ++i)
    {
        const double expected = std::sin (2 * juce::MathConstants<double>::pi * 440.0 * (double) i / 48000.0);
        ASSERT_NEAR (out.left[i], expected, 1e-4);
        ASSERT_NEAR (out.right[i], expected, 1e-4);
    }
    p.pan = -1.0f;   // width 1 moves the right voice to the centre, the left one stays clamped
    const auto shifted = render (p, 440.0f, 64);
    p.width = 0.0f;  // both voices hard left

    const auto left = render (p, 440.0f, 64);
    for (size_t i = 0; i < 64; ++i)
    {
        const double expected = std::sin (2 * juce::MathConstants<double>::pi * 440.0 * (double) i / 48000.0) / std::sqrt (2.0);
        ASSERT_NEAR (shifted.right[i], expected, 1e-4);
        ASSERT_NEAR (shifted.left[i], expected + expected * std::sqrt (2.0), 1e-4);
        ASSERT_NEAR (left.right[i], 0.0f, 1e-6);
        ASSERT_NEAR (left.left[i], 2.0 * std::sqrt (2.0) * expected, 1e-4);
    }
}

TEST (Oscillator, PositionInterpolatesFrames)
{
    auto p = params (sineTable());
    const auto first = render (p, 440.0f, 64);
    p.position = 1.0f;   // the last frame alone: the inverted sine
    const auto last = render (p, 440.0f, 64);
    p.position = 0.5f;   // halfway between opposite frames: silence
    const auto middle = render (p, 440.0f, 64);
    p.position = 7.0f;   // clamped to the last frame
    const auto clamped = render (p, 440.0f, 64);
    for (size_t i = 0; i < 64; ++i)
    {
        ASSERT_NEAR (last.left[i], -first.left[i], 1e-5);
        ASSERT_NEAR (middle.left[i], 0.0f, 1e-5);
        ASSERT_EQ (clamped.left[i], last.left[i]);
    }
}

TEST (Oscillator, NullTableOnlyClearsMono)
{
    OscillatorParams p;
    float left[16], right[16], mono[16];
    std::fill (left, left + 16, 0.25f);
    std::fill (right, right + 16, 0.5f);
    std::fill (mono, mono + 16, 9.0f);
    double phases[16] {};
    renderOscillator (phases, p, 440.0f, 48000.0f, left, right, mono, 16);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ (left[i], 0.25f);
        EXPECT_EQ (right[i], 0.5f);
        EXPECT_EQ (mono[i], 0.0f);
    }
    EXPECT_EQ (phases[0], 0.0);
}

TEST (Oscillator, ChoosesTheLevelThatCannotAlias)
{
    // A saw at 400 bins of a 4096-point window: every partial the oscillator plays is a multiple
    // of bin 400; a partial above Nyquist would fold back onto another bin. With sync, its mip
    // factor must push the level down far enough for the faster-running phase too.
    constexpr int n = 4096;
    const float frequency = (float) (48000.0 * 400.0 / n);
    auto p = params (*sv::sharedFactoryBank()->getTable (0));
    p.position = 2.0f / 3.0f;   // the saw frame
    for (int mode : { (int) warpNone, (int) warpSync })
    {
        p.warpMode[0] = mode;
        p.warpAmount[0] = mode == warpSync ? 1.0f / 7.0f : 0.0f;   // sync at twice the speed
        const auto out = render (p, frequency, n);
        std::vector<std::complex<double>> x (n);
        for (int i = 0; i < n; ++i)
            x[(size_t) i] = out.mono[(size_t) i];
        fft (x, false);
        double harmonic = 0.0, alias = 0.0;
        for (int k = 1; k < n / 2; ++k)
            (k % 400 == 0 ? harmonic : alias) += std::norm (x[(size_t) k]);
        EXPECT_GT (harmonic, 0.0);
        EXPECT_LT (alias / harmonic, 1e-6) << "mode " << mode;
    }
}

TEST (Oscillator, WarpSourceRule)
{
    // A voice renders A, then B, then C: earlier oscillators give this step's buffer, the
    // oscillator itself and later ones the previous step's; sub and noise always this step's.
    float cur[numWarpSources][16], prev[numWarpSources][16];
    const float* current[numWarpSources], * previous[numWarpSources];
    for (int s = 0; s < numWarpSources; ++s)
    {
        current[s] = cur[s];
        previous[s] = prev[s];
    }
    struct Case { int mode, osc; const float* expected; };
    const Case cases[] = {
        { warpFmA, 0, prev[sourceOscA] }, { warpFmA, 1, cur[sourceOscA] }, { warpAmB, 1, prev[sourceOscB] },
        { warpRmB, 2, cur[sourceOscB] },  { warpFmC, 0, prev[sourceOscC] }, { warpRmC, 2, prev[sourceOscC] },
        { warpFmSub, 0, cur[sourceSub] }, { warpAmSub, 2, cur[sourceSub] }, { warpRmSub, 1, cur[sourceSub] },
        { warpFmNoise, 0, cur[sourceNoise] }, { warpSync, 1, nullptr }, { warpMirror, 0, nullptr },
        { warpNone, 2, nullptr },
    };
    for (const auto& c : cases)
        EXPECT_EQ (warpSourceBuffer (c.mode, c.osc, current, previous), c.expected) << "mode " << c.mode << " osc " << c.osc;
}

TEST (Oscillator, WarpsWithKnownResults)
{
    const auto& table = sineTable();
    const auto plain = render (params (table), 440.0f, 256);
    const float zeros[16] {};

    auto warped = [&] (int mode1, float amount1, int mode2 = warpNone, float amount2 = 0.0f, const float* source = nullptr) {
        auto p = params (table);
        p.warpMode[0] = mode1;
        p.warpAmount[0] = amount1;
        p.warpMode[1] = mode2;
        p.warpAmount[1] = amount2;
        p.warpSource[0] = p.warpSource[1] = source;
        return render (p, 440.0f, 256);
    };

    // A silent source: AM keeps half the depth, RM removes the depth, FM changes nothing.
    const auto am = warped (warpAmSub, 0.6f, warpNone, 0.0f, zeros);
    const auto rm = warped (warpRmSub, 0.6f, warpNone, 0.0f, zeros);
    const auto fm = warped (warpFmSub, 0.6f, warpNone, 0.0f, zeros);
    // A missing source leaves every modulation warp inactive.
    const auto noSource = warped (warpRmA, 1.0f);
    for (size_t i = 0; i < plain.left.size(); ++i)
    {
        ASSERT_NEAR (am.left[i], plain.left[i] * 0.7f, 1e-6);
        ASSERT_NEAR (rm.left[i], plain.left[i] * 0.4f, 1e-6);
        ASSERT_EQ (fm.left[i], plain.left[i]);
        ASSERT_EQ (noSource.left[i], plain.left[i]);
    }

    // Amount 0 disables every mode.
    for (int mode = 0; mode < numWarpModes; ++mode)
        EXPECT_EQ (maxDifference (warped (mode, 0.0f, mode, 0.0f, zeros).left, plain.left), 0.0f) << mode;

    // Two mirror slots: only the second amount counts.
    EXPECT_EQ (maxDifference (warped (warpMirror, 0.9f, warpMirror, 0.3f).left, warped (warpMirror, 0.3f).left), 0.0f);

    // Sync at 1/7 runs the phase twice as fast: a sine an octave up (every level of this table is a sine).
    const auto synced = warped (warpSync, 1.0f / 7.0f);
    const auto octave = render (params (table), 880.0f, 256);
    EXPECT_LT (maxDifference (synced.left, octave.left), 1e-3f);

    // Full asymmetry scales the negative half by 0.1.
    const auto asym = warped (warpAsym, 1.0f);
    for (size_t i = 0; i < plain.left.size(); ++i)
        ASSERT_NEAR (asym.left[i], plain.left[i] < 0.0f ? 0.1f * plain.left[i] : plain.left[i], 1e-6);
}

TEST (Oscillator, EveryWarpStaysFiniteAndBounded)
{
    // Extreme settings for each mode in either slot, with a full-scale source, on a rich table.
    const auto& saw = *sv::sharedFactoryBank()->getTable (1);
    float source[16];
    for (int i = 0; i < 16; ++i)
        source[i] = i % 2 == 0 ? 1.0f : -1.0f;
    for (int mode = 0; mode < numWarpModes; ++mode)
        for (float amount : { 0.01f, 0.5f, 1.0f })
            for (int slot = 0; slot < 2; ++slot)
            {
                auto p = params (saw);
                p.position = 1.0f;
                p.unison = 5;
                p.detune = 1.0f;
                p.warpMode[slot] = mode;
                p.warpAmount[slot] = amount;
                p.warpSource[slot] = source;
                p.warpMode[1 - slot] = warpFold;
                p.warpAmount[1 - slot] = 1.0f;
                const auto out = render (p, 3000.0f, 512);
                for (size_t i = 0; i < out.left.size(); ++i)
                {
                    ASSERT_TRUE (std::isfinite (out.left[i]) && std::isfinite (out.right[i])) << mode;
                    // Five voices at level / sqrt(5) each, samples within the table's range.
                    ASSERT_LE (std::abs (out.left[i]), 1.25f * std::sqrt (5.0f) * std::sqrt (2.0f)) << mode;
                    ASSERT_LE (std::abs (out.mono[i]), 1.25f) << mode;
                }
            }
}

TEST (Oscillator, ExtremePitchKeepsThePhaseInRange)
{
    // 200 kHz at 48 kHz advances more than one cycle per sample: the phase must still wrap into
    // [0, 1) and the output stay bounded, also with FM pushing the read position around.
    float source[16];
    for (int i = 0; i < 16; ++i)
        source[i] = -1.0f + 0.13f * i;
    auto p = params (*sv::sharedFactoryBank()->getTable (0));
    p.unison = 16;
    p.detune = 1.0f;
    p.warpMode[0] = warpFmA;
    p.warpAmount[0] = 1.0f;
    p.warpSource[0] = source;
    p.warpMode[1] = warpBendPlus;
    p.warpAmount[1] = 1.0f;
    double phases[16] {};
    float left[16], right[16], mono[16];
    for (int block = 0; block < 48000 / 16; ++block)
    {
        std::fill (left, left + 16, 0.0f);
        std::fill (right, right + 16, 0.0f);
        renderOscillator (phases, p, 200000.0f, 48000.0f, left, right, mono, 16);
        for (int i = 0; i < 16; ++i)
            ASSERT_LE (std::abs (left[i]), 1.25f * 4.0f * std::sqrt (2.0f)) << block;
    }
    for (double phase : phases)
    {
        EXPECT_GE (phase, 0.0);
        EXPECT_LT (phase, 1.0);
    }
}

TEST (Oscillator, WarpedWaveKeepsItsPartialsAboveFortyEightKilohertz)
{
    // A warp leaves headroom below Nyquist for what it adds. At 96 kHz that headroom in Hz must stay
    // what it is at 48 kHz, or the warped wave plays an octave of partials brighter at the high
    // rate. The power from 4 to 16 kHz is compared with the same bins in Hz at both rates; the FM
    // slot reads a silent source, so only the level choice differs.
    auto p = params (*sv::sharedFactoryBank()->getTable (0));
    p.position = 2.0f / 3.0f;   // the saw frame
    const float silence[16] {};
    struct Case { int mode; float amount; };
    const Case cases[] = { { warpFmB, 0.18f }, { warpSync, 0.3f }, { warpBendPlus, 0.5f }, { warpPwm, 0.5f }, { warpNone, 0.0f } };
    for (const auto& c : cases)
    {
        p.warpMode[0] = c.mode;
        p.warpAmount[0] = c.amount;
        p.warpSource[0] = warpSourceOf (c.mode) >= 0 ? silence : nullptr;
        double power[2] {};
        for (int r = 0; r < 2; ++r)
        {
            const int n = 4096 << r;
            const double rate = 48000.0 * (1 << r);
            const auto out = render (p, (float) (48000.0 * 10.0 / 4096.0), n, (float) rate);
            std::vector<std::complex<double>> x ((size_t) n);
            for (int i = 0; i < n; ++i)
                x[(size_t) i] = out.mono[(size_t) i];
            fft (x, false);
            for (int k = 1; k < n / 2; ++k)
                if (k * rate / n >= 4000.0 && k * rate / n < 16000.0)
                    power[r] += std::norm (x[(size_t) k]) / ((double) n * n);
        }
        if (c.mode == warpNone)
            continue;   // the plain table is free to use what every rate holds
        EXPECT_NEAR (10.0 * std::log10 (power[1] / power[0]), 0.0, 1.0) << "mode " << c.mode;
    }
}

TEST (Oscillator, PlainTablePlaysTheSamePartialsFrom44100Up)
{
    // A saw at 740 Hz (MIDI 78): its 32-partial level tops out at 23.7 kHz. With the limit at each
    // rate's Nyquist frequency, 44.1 kHz fell back to the 16-partial level and lost everything
    // above 11.8 kHz that 48 and 96 kHz play. The power from 12 to 18 kHz (Hann window) must
    // match 48 kHz's at both other rates.
    auto p = params (*sv::sharedFactoryBank()->getTable (0));
    p.position = 2.0f / 3.0f;   // the saw frame
    const auto bandPower = [&p] (double rate)
    {
        const int n = rate > 60000.0 ? 16384 : 8192;
        const auto out = render (p, 740.0f, n, (float) rate);
        std::vector<std::complex<double>> x ((size_t) n);
        for (int i = 0; i < n; ++i)
            x[(size_t) i] = out.mono[(size_t) i] * (0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * i / n));
        fft (x, false);
        double power = 0.0;
        for (int k = 1; k < n / 2; ++k)
            if (k * rate / n >= 12000.0 && k * rate / n < 18000.0)
                power += std::norm (x[(size_t) k]) / ((double) n * n);
        return power;
    };
    const double at48 = bandPower (48000.0);
    ASSERT_GT (at48, 0.0);
    for (double rate : { 44100.0, 96000.0 })
        EXPECT_NEAR (10.0 * std::log10 (bandPower (rate) / at48), 0.0, 1.0) << rate;
}
