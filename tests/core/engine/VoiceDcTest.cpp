#include "core/dsp/Oscillator.h"
#include "core/engine/SynthEngine.h"
#include "tests/support/EffectHarness.h"
#include "tests/support/EngineFixture.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Warps bend a wave out of its symmetry and leave DC in it; the voice removes it where an
// oscillator's output enters, and leaves the audible band of an unwarped oscillator as it was.

namespace
{
std::vector<float> renderLeft (SynthEngine& engine, int samples)
{
    std::vector<float> left ((size_t) samples), right ((size_t) samples);
    for (int pos = 0; pos < samples; pos += 256)
    {
        const int n = std::min (256, samples - pos);
        engine.render (left.data() + pos, right.data() + pos, n);
    }
    return left;
}

// The mean of x[from, to) under a Hann window: what a lingering offset adds, with the waveform's
// own partials (tens of hertz and up over a window of a second) kept out.
double windowedMean (const std::vector<float>& x, int from, int to)
{
    double sum = 0.0, weights = 0.0;
    const int n = to - from;
    for (int i = 0; i < n; ++i)
    {
        const double w = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * (i + 0.5) / n);
        sum += w * x[(size_t) (from + i)];
        weights += w;
    }
    return sum / weights;
}

double rmsOf (const std::vector<float>& x, int from, int to)
{
    double sum = 0.0;
    for (int i = from; i < to; ++i)
        sum += (double) x[(size_t) i] * x[(size_t) i];
    return std::sqrt (sum / (to - from));
}

struct VoiceDc : EngineFixture
{
    // Oscillator A alone is heard; B, C, the sub and the noise run at level 0 so that every
    // FM, AM and RM mode has a source to read.
    void sawWithSilentSources()
    {
        set ("flt_on", 0.0f);
        set ("osc_a_pos", 2.0f / 3.0f);   // the saw of "Basic Shapes"
        for (const char* id : { "osc_b_on", "osc_c_on", "sub_on", "noise_on" })
            set (id, 1.0f);
        for (const char* id : { "osc_b_level", "osc_c_level", "sub_level", "noise_level" })
            set (id, 0.0f);
        // B plays the same saw at the same pitch (a ring-modulated saw squared is mostly DC), C a
        // sine an octave up, the sub a sine an octave down: whole ratios, so the products of the
        // waves meet at 0 Hz exactly (DC) rather than at a slow beat.
        set ("osc_b_pos", 2.0f / 3.0f);
        set ("osc_c_oct", 1.0f);
    }
};
} // namespace

TEST_F (VoiceDc, EveryWarpLeavesNoDcOverTheSustain)
{
    // At its maximum, and at 0.7 where quantize (two steps at 1, both on the saw's zeros) and RM
    // by A itself (silent from its first step at 1) are not silent.
    sawWithSilentSources();
    const auto& warpChoices = parameterTable()[(size_t) parameterIndexOf ("osc_a_warp1")].choices;
    for (int mode = warpSync; mode < numWarpModes; ++mode)
        for (float amount : { 1.0f, 0.7f })
            for (int note : { 84, 36 })
            {
                const auto name = warpChoices[(size_t) mode].id + " " + juce::String (amount) + " note " + juce::String (note);
                set ("osc_a_warp1", (float) mode);
                set ("osc_a_warp1_amt", amount);
                engine.allNotesOff();
                renderSamples (24000);   // the previous note's release ends
                engine.noteOn (note, 1.0f);
                const auto out = renderLeft (engine, 3 * 48000);

                // The sustain from the second second on: long enough that the noise of noise-driven
                // and self-driven FM averages out below the bound.
                const int from = 48000, to = 3 * 48000;
                const double rms = rmsOf (out, from, to);
                const double mean = windowedMean (out, from, to);
                if (rms < 1e-6)
                {
                    EXPECT_TRUE (amount == 1.0f && (mode == warpQuantize || mode == warpRmA)) << name;
                    EXPECT_LT (std::abs (mean), 1e-9) << name;
                    continue;
                }
                const double dcDb = 20.0 * std::log10 (std::abs (mean) / rms + 1e-12);
                EXPECT_LT (dcDb, -60.0) << name;
                RecordProperty (name.toStdString(), std::to_string (dcDb));
            }
}

TEST_F (VoiceDc, SineAt40HzKeepsItsLevel)
{
    // The same sine at 440 Hz is the reference. Note 27 is 38.89 Hz; 48.68 cents up is 40 Hz. A
    // barely used warp brings the blocker in without changing the wave; its two sections take
    // 0.13 dB off at 40 Hz.
    set ("flt_on", 0.0f);
    set ("osc_a_rand_phase", 0.0f);
    auto amplitudeAt = [this] (int note, float fine, double hz)
    {
        set ("osc_a_fine", fine);
        engine.allNotesOff();
        renderSamples (24000);
        engine.noteOn (note, 1.0f);
        const auto out = renderLeft (engine, 96000);
        return fxtest::toneAmplitude (out, 48000, 48000, hz, 48000.0);
    };
    const double reference = amplitudeAt (69, 0.0f, 440.0);
    for (float asym : { 0.0f, 1e-5f })
    {
        set ("osc_a_warp1", (float) warpAsym);
        set ("osc_a_warp1_amt", asym);
        EXPECT_NEAR (20.0 * std::log10 (amplitudeAt (27, 48.68f, 40.0) / reference), 0.0, 0.15) << asym;
    }
}

// A pulse-width-modulated saw is lopsided: much time on one side, little on the other. The warp's
// own blocker takes its DC out, but saturating it again (a driven filter, the distortion's shapes)
// makes new DC, which is taken out where it is made. The held part of the note is measured.
TEST_F (VoiceDc, SaturatingALopsidedWaveLeavesNoDc)
{
    struct Case
    {
        const char* name;
        float filterDrive;        // the ladder's drive, or -1 for no filter
        int distortionMode;       // -1 for no distortion
    };
    const Case cases[] = {
        { "driven ladder", 1.0f, -1 },  { "half-driven ladder", 0.5f, -1 }, { "soft", -1.0f, (int) DistortionMode::soft },
        { "hard", -1.0f, (int) DistortionMode::hard }, { "fold", -1.0f, (int) DistortionMode::fold },
        { "tube", -1.0f, (int) DistortionMode::tube }, { "crush", -1.0f, (int) DistortionMode::crush },
        { "rectify", -1.0f, (int) DistortionMode::rectify },
    };
    set ("osc_a_pos", 2.0f / 3.0f);   // the saw of "Basic Shapes"
    set ("osc_a_warp1", (float) warpPwm);
    for (const auto& c : cases)
        for (float width : { 0.6f, 0.9f })
            for (int note : { 36, 60 })
            {
                SCOPED_TRACE (testing::Message() << c.name << ", PWM " << width << ", note " << note);
                set ("osc_a_warp1_amt", width);
                set ("flt_on", c.filterDrive >= 0.0f ? 1.0f : 0.0f);
                set ("flt_type", (float) VoiceFilter::ladder24);
                set ("flt_cutoff", 3000.0f);
                set ("flt_reso", 0.3f);
                set ("flt_drive", std::max (0.0f, c.filterDrive));
                set ("dist_on", c.distortionMode >= 0 ? 1.0f : 0.0f);
                set ("dist_mode", (float) std::max (0, c.distortionMode));
                set ("dist_drive", 1.0f);
                set ("dist_mix", 1.0f);
                engine.allNotesOff();
                renderSamples (24000);
                engine.noteOn (note, 1.0f);
                const auto out = renderLeft (engine, 2 * 48000);
                const double rms = rmsOf (out, 48000, 2 * 48000);
                ASSERT_GT (rms, 1e-3);
                EXPECT_LT (20.0 * std::log10 (std::abs (windowedMean (out, 48000, 2 * 48000)) / rms + 1e-12), -40.0);
            }
}
