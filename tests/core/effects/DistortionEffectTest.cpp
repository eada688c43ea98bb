#include "tests/support/EffectChecks.h"

#include "core/effects/DistortionEffect.h"
#include "tests/support/HarmonicSpectrum.h"

#include <set>

using namespace fxtest;

namespace
{
struct DistortionFixture : EffectFixture<DistortionEffect>
{
    void SetUp() override
    {
        EffectFixture::SetUp();
        context.set ("dist_tone", 20000.0f).set ("dist_mix", 1.0f);
    }
};
} // namespace

// 375 Hz fits 128 samples per period at 48 kHz, so the analysis window holds whole periods.
TEST_F (DistortionFixture, EveryModeAtEveryDriveKeepsItsFundamentalAndStaysBounded)
{
    constexpr double f = 375.0;
    constexpr int length = 9600, from = 4800, count = 3840;
    // Largest output each mode can reach: the shapers' ceilings plus filter ripple.
    const float ceiling[6] = { 1.1f, 1.15f, 0.9f, 1.6f, 1.05f, 1.9f };
    for (int mode = 0; mode < (int) DistortionMode::count; ++mode)
        for (float drive : { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f })
        {
            SCOPED_TRACE (testing::Message() << "mode " << mode << " drive " << drive);
            fx.prepare (rate);
            context.set ("dist_mode", (float) mode);
            context.set ("dist_drive", drive);
            auto left = testSine (length, f, rate, 0.8f);
            auto right = testSine (length, f, rate, -0.5f);
            fxtest::run (fx, context.ctx, left, right);

            EXPECT_TRUE (fxtest::allFinite (left) && fxtest::allFinite (right));
            EXPECT_LT (fxtest::peak (left), ceiling[mode]);
            EXPECT_LT (fxtest::peak (right), ceiling[mode]);
            const double fundamental = fxtest::toneAmplitude (left, from, count, f, rate);
            if (mode == (int) DistortionMode::rectify)
            {
                // A full-wave rectified sine has no fundamental; its energy moves to twice the
                // frequency (at high drive it flattens towards DC, which the blocker removes).
                EXPECT_LT (fundamental, 0.02);
                if (drive <= 0.5f)
                    EXPECT_GT (fxtest::toneAmplitude (left, from, count, 2.0 * f, rate), 0.1);
            }
            else if (mode == (int) DistortionMode::fold)
            {
                // 0.8 sin (b sin t) has the fundamental 1.6 J1 (b): it passes through the Bessel nulls.
                const double b = juce::MathConstants<double>::pi / 2.0 * (1.0 + 9.0 * drive) * 0.8;
                EXPECT_NEAR (fundamental, 1.6 * std::abs (std::cyl_bessel_j (1.0, b)), 0.03);
            }
            else
            {
                EXPECT_GT (fundamental, 0.15);
                EXPECT_GT (fxtest::toneAmplitude (right, from, count, f, rate), 0.1);
            }
        }
}

// At drive 0 soft clipping of a quiet signal is nearly linear: the oversampling path must keep unity gain.
TEST_F (DistortionFixture, QuietSoftClipHasUnityGainThroughTheOversampling)
{
    context.set ("dist_mode", (float) DistortionMode::soft);
    context.set ("dist_drive", 0.0f);
    auto left = testSine (9600, 375.0, rate, 0.01f);
    auto right = left;
    fxtest::run (fx, context.ctx, left, right);
    EXPECT_NEAR (fxtest::toneAmplitude (left, 4800, 3840, 375.0, rate), 0.01, 0.0002);
}

TEST_F (DistortionFixture, TubeAndRectifyLoseTheirDcOffset)
{
    for (int mode : { (int) DistortionMode::tube, (int) DistortionMode::rectify })
    {
        SCOPED_TRACE (mode);
        fx.prepare (rate);
        context.set ("dist_mode", (float) mode);
        context.set ("dist_drive", 1.0f);
        auto left = testSine (48000, 375.0, rate, 0.9f);
        auto right = left;
        fxtest::run (fx, context.ctx, left, right);
        double mean = 0.0;
        for (int i = 48000 - 3840; i < 48000; ++i)
            mean += left[(size_t) i];
        EXPECT_NEAR (mean / 3840.0, 0.0, 0.01);
    }
}

TEST_F (DistortionFixture, CrushAtFullDriveHoldsEightLevelsForTwentyFourSamples)
{
    context.set ("dist_mode", (float) DistortionMode::crush);
    context.set ("dist_drive", 1.0f);
    constexpr int length = 2400;
    std::vector<float> left ((size_t) length), right ((size_t) length);
    for (int i = 0; i < length; ++i)
        left[(size_t) i] = right[(size_t) i] = -0.95f + 1.9f * (float) i / length;
    const auto input = left;

    // The hold counter reaches 24 on the 24th sample: new samples are taken at 23, 47, 71, ...
    std::set<float> levels;
    for (int i = 0; i < length; ++i)
    {
        const float before = fx.held[0];
        fx.process (&left[(size_t) i], &right[(size_t) i], 1, context.ctx);
        if (i % 24 != 23)
        {
            ASSERT_EQ (fx.held[0], before) << i;
            continue;
        }
        const float expected = std::round (input[(size_t) i] * 8.0f) / 8.0f;
        ASSERT_EQ (fx.held[0], expected) << i;
        ASSERT_EQ (fx.held[1], expected) << i;
        levels.insert (expected);
    }
    EXPECT_EQ (left, right);
    EXPECT_GE (levels.size(), 14u); // the ramp crosses most of the 17 levels -1 .. 1
}

// The held steps, once their DC is blocked, reach the output through the tone filter: a slow
// square between two levels comes out as that square about its mean.
TEST_F (DistortionFixture, CrushOutputIsTheHeldStepsWithoutTheirDc)
{
    context.set ("dist_mode", (float) DistortionMode::crush).set ("dist_drive", 1.0f).set ("dist_tone", 20000.0f);
    constexpr int length = 48000, period = 480;
    std::vector<float> left ((size_t) length), right ((size_t) length);
    for (int i = 0; i < length; ++i)
        left[(size_t) i] = right[(size_t) i] = (i / (period / 2)) % 2 == 0 ? 0.76f : 0.26f;   // levels 0.75 and 0.25
    fxtest::run (fx, context.ctx, left, right, fxtest::oddSteps());
    double mean = 0.0;
    for (int i = length - 4 * period; i < length; ++i)
        mean += left[(size_t) i];
    EXPECT_NEAR (mean / (4 * period), 0.0, 0.002);
    // Late in each half period the step has settled near +-0.25, less the blocker's slow droop.
    EXPECT_NEAR (left[(size_t) (length - period / 2 - 1)], 0.25f, 0.02f);
    EXPECT_NEAR (left[(size_t) (length - 1)], -0.25f, 0.02f);
}

TEST_F (DistortionFixture, CrushAtZeroDriveTakesEverySampleAtSixteenBits)
{
    context.set ("dist_mode", (float) DistortionMode::crush);
    context.set ("dist_drive", 0.0f);
    auto left = testNoise (300, 0.7f);
    auto right = testNoise (300, 0.7f, 99u);
    const auto inL = left, inR = right;
    for (int i = 0; i < 300; ++i)
    {
        fx.process (&left[(size_t) i], &right[(size_t) i], 1, context.ctx);
        ASSERT_EQ (fx.held[0], std::round (inL[(size_t) i] * 65536.0f) / 65536.0f) << i;
        ASSERT_EQ (fx.held[1], std::round (inR[(size_t) i] * 65536.0f) / 65536.0f) << i;
    }
}

// With mix 0 the dry signal passes exactly (delayed as the wet one is), yet the filters keep running so that raising the
// mix later sounds the same as if it had been up all along.
TEST_F (DistortionFixture, MixZeroPassesTheInputWhileTheFiltersRun)
{
    for (int mode = 0; mode < (int) DistortionMode::count; ++mode)
    {
        SCOPED_TRACE (mode);
        DistortionEffect fx, reference;
        fx.prepare (rate);
        reference.prepare (rate);
        context.set ("dist_mode", (float) mode);
        context.set ("dist_drive", 0.7f);

        auto input = testNoise (512, 0.8f);
        auto dryL = input, dryR = input, refL = input, refR = input;
        context.set ("dist_mix", 0.0f);
        fxtest::run (fx, context.ctx, dryL, dryR);
        // Every mode but crush delays the dry signal by the wet path's latency.
        const int delay = mode == (int) DistortionMode::crush ? 0 : DistortionEffect::latency;
        for (int i = 0; i < 512; ++i)
        {
            const float expected = i < delay ? 0.0f : input[(size_t) (i - delay)];
            ASSERT_EQ (dryL[(size_t) i], expected) << i;
            ASSERT_EQ (dryR[(size_t) i], expected) << i;
        }
        context.set ("dist_mix", 1.0f);
        fxtest::run (reference, context.ctx, refL, refR);

        auto next = testNoise (256, 0.8f, 7u);
        auto a = next, b = next, c = next, d = next;
        fxtest::run (fx, context.ctx, a, b);
        fxtest::run (reference, context.ctx, c, d);
        EXPECT_EQ (a, c);
    }
}

// A sine at the top of the keyboard through each shaper at full drive: what folds back from above
// the Nyquist frequency stays this far below the strongest harmonic. Before the eight-fold
// oversampling, the steep last filter and the antiderivative shaping the figures were -37 (soft),
// -35 (hard), -43 (tube) and -4 dB (rectify).
TEST_F (DistortionFixture, ShapersAliasLittleAtTheTopOfTheKeyboard)
{
    struct Case { DistortionMode mode; double limitDb; };
    const double f0 = 440.0 * std::pow (2.0, (96 - 69) / 12.0);
    for (const Case c : { Case { DistortionMode::soft, -55.0 }, Case { DistortionMode::hard, -50.0 }, Case { DistortionMode::fold, -55.0 },
                          Case { DistortionMode::tube, -55.0 }, Case { DistortionMode::rectify, -25.0 } })
    {
        SCOPED_TRACE ((int) c.mode);
        fx.prepare (rate);
        context.set ("dist_mode", (float) c.mode).set ("dist_drive", 1.0f);
        auto left = testSine (4096 + 16384, f0, rate, 0.5f), right = left;
        fxtest::run (fx, context.ctx, left, right, fxtest::oddSteps());
        EXPECT_LE (fxtest::aliasFigureDb (left, 4096, 16384, rate, f0), c.limitDb);
    }
}

// A bright wave at full drive: a band-limited saw at the top of the keyboard through soft clip and
// tube, whose flanks at 36 dB of gain are steep enough to have harmonics far above eight times
// the rate. Shaped sample by sample they folded back to -50 dB at 44.1 kHz; the shaper's mean over
// each oversampled step keeps them below -60 dB at every rate.
TEST_F (DistortionFixture, SoftAndTubeAtFullDriveKeepASawClean)
{
    for (float sampleRate : { 44100.0f, 48000.0f, 96000.0f })
        for (const auto mode : { DistortionMode::soft, DistortionMode::tube })
            for (int note : { 90, 102 })
            {
                SCOPED_TRACE (testing::Message() << sampleRate << " Hz, mode " << (int) mode << ", MIDI " << note);
                const double f0 = 440.0 * std::pow (2.0, (note - 69) / 12.0);
                DistortionEffect effect;
                effect.prepare (sampleRate);
                context.ctx.sampleRate = sampleRate;
                context.set ("dist_mode", (float) mode).set ("dist_drive", 1.0f);
                auto left = bandLimitedSaw (4096 + 16384, f0, sampleRate, 0.5), right = left;
                fxtest::run (effect, context.ctx, left, right);
                EXPECT_LE (fxtest::aliasFigureDb (left, 4096, 16384, sampleRate, f0), -60.0);
            }
    context.ctx.sampleRate = rate;
}

// The dry signal waits for the wet one: at drive 0 a quiet signal mixed half and half keeps its
// level at every frequency and rate but for the tone filter's gentle slope, where a late wet path
// would cut comb notches whose places moved with the rate.
TEST_F (DistortionFixture, PartialMixDoesNotCombAtAnyRate)
{
    context.set ("dist_mode", (float) DistortionMode::soft).set ("dist_drive", 0.0f).set ("dist_mix", 0.5f);
    context.set ("dist_tone", 20000.0f);
    for (float sampleRate : { 44100.0f, 48000.0f, 96000.0f })
        for (double f : { 110.0, 1000.0, 2000.0, 4000.0, 8000.0, 12000.0, 16000.0 })
        {
            SCOPED_TRACE (testing::Message() << sampleRate << " Hz, tone " << f << " Hz");
            DistortionEffect effect;
            effect.prepare (sampleRate);
            context.ctx.sampleRate = sampleRate;
            auto left = testSine (16384, f, sampleRate, 0.01f), right = left;
            fxtest::run (effect, context.ctx, left, right);
            const double level = fxtest::PowerSpectrum (left, 8192, 8192, sampleRate).amplitudeNear (f);
            // The wet half has passed the tone filter, which is at every rate as its analog
            // model, a one-pole at 20 kHz: in phase with the dry half, the blend is |1 + H| / 2.
            // The halves meet to within a thirty-second of a sample, a tenth of a decibel at 16 kHz.
            const std::complex<double> wet = 1.0 / std::complex<double> (1.0, f / 20000.0);
            EXPECT_NEAR (fxtest::toDb (level / 0.01), fxtest::toDb (std::abs (1.0 + wet) / 2.0), f > 6000.0 ? 0.15 : 0.03);
        }
    context.ctx.sampleRate = rate;
}
