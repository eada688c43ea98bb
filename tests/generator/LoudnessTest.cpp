/*
 * Tests for measureLoudness, which turns a stereo pair of sample vectors into a gated loudness in
 * dB and a peak, and for levelledMaster, which shifts a master level toward a per-category target
 * without letting the peak pass -1 dBFS. At 48 kHz a window is 2400 samples, and only full windows
 * count. The loudness figure is 10·log10 of the mean square averaged over both channels. A
 * full-scale sine has mean square 0.5, which gives -3.0103. Silence, input that is too short and
 * unusable sample rates all give -120 and a peak of 0.
 */
#include "generator/Loudness.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cmath>
#include <limits>

using namespace sv;

namespace
{
// The generated sine starts at phase 0 and is cast to float per sample.
std::vector<float> sine (size_t length, double amplitude, double hz = 1000.0, double rate = 48000.0)
{
    std::vector<float> out (length);
    for (size_t i = 0; i < length; ++i)
        out[i] = (float) (amplitude * std::sin (juce::MathConstants<double>::twoPi * hz * (double) i / rate));
    return out;
}
} // namespace

TEST (MeasureLoudness, FullScaleStereoSineIsAboutMinus3dB)
{
    const auto s = sine (48000, 1.0);
    const auto result = measureLoudness (s, s, 48000.0);
    EXPECT_NEAR (result.loudness, -3.0103f, 0.01f);
    EXPECT_NEAR (result.peak, 1.0f, 1e-4f);
}

TEST (MeasureLoudness, PeakTakesEitherChannelAndOnlyFullWindowsCount)
{
    // A loud burst in the partial tail window is ignored for loudness and for the peak.
    auto left = sine (2400 * 3 + 1000, 0.5);
    auto right = std::vector<float> (left.size(), 0.0f);
    // The peak is taken as a magnitude across both channels, so -0.9 on the right gives 0.9.
    right[100] = -0.9f;
    for (size_t i = 2400 * 3; i < left.size(); ++i)
        left[i] = 1.0f;
    const auto result = measureLoudness (left, right, 48000.0);
    EXPECT_FLOAT_EQ (result.peak, 0.9f);
    EXPECT_NEAR (result.loudness, 10.0f * std::log10 (0.0625f), 0.05f);   // 0.5 amplitude on one channel of two
}

TEST (MeasureLoudness, QuietWindowsBelowTheGateAreLeftOut)
{
    // One second loud, one second 30 dB down: the quiet part sits under the 20 dB gate.
    auto loud = sine (48000, 1.0);
    // 30 dB down is 20·log10 of the amplitude ratio, so the power falls to 0.001.
    auto quiet = sine (48000, std::pow (10.0, -30.0 / 20.0));
    loud.insert (loud.end(), quiet.begin(), quiet.end());
    const auto gated = measureLoudness (loud, loud, 48000.0);
    EXPECT_NEAR (gated.loudness, -3.0103f, 0.01f);

    // 10 dB down is inside the gate and pulls the average down.
    auto mixed = sine (48000, 1.0);
    auto softer = sine (48000, std::pow (10.0, -10.0 / 20.0));
    mixed.insert (mixed.end(), softer.begin(), softer.end());
    const auto averaged = measureLoudness (mixed, mixed, 48000.0);
    // The loud and soft powers are 1 and 0.1, which average to 0.55; scaled by the sine's 0.5 that
    // gives -3.0103 + 10·log10(0.55).
    EXPECT_NEAR (averaged.loudness, -3.0103f + 10.0f * std::log10 (0.55f), 0.01f);
}

TEST (MeasureLoudness, SilenceShortInputAndDegenerateRates)
{
    const std::vector<float> silence (48000, 0.0f);
    const auto silent = measureLoudness (silence, silence, 48000.0);
    // -120 is the floor given for silence.
    EXPECT_NEAR (silent.loudness, -120.0f, 0.01f);
    EXPECT_EQ (silent.peak, 0.0f);

    struct Case { size_t length; double rate; };
    // A length one short of a window, an empty input, and rates of 10, 0 and -48000 all yield the
    // floor and a zero peak.
    for (const auto& c : { Case { 2399, 48000.0 }, Case { 0, 48000.0 }, Case { 100, 10.0 }, Case { 100, 0.0 }, Case { 100, -48000.0 } })
    {
        const auto s = sine (c.length, 1.0);
        const auto result = measureLoudness (s, s, c.rate);
        EXPECT_EQ (result.loudness, -120.0f) << c.length << " at " << c.rate;
        EXPECT_EQ (result.peak, 0.0f) << c.length << " at " << c.rate;
    }

    // Exactly one window is enough.
    const auto one = sine (2400, 1.0);
    EXPECT_NEAR (measureLoudness (one, one, 48000.0).loudness, -3.0103f, 0.01f);
}

TEST (LevelledMaster, TargetsCeilingAndClamps)
{
    // The cases imply a default target of -17 (Lead, Chord, Bass), -18 for Pad and -19 for FX. The
    // new master is master + target - loudness: -6 - 17 + 23 = 0 for Lead. Any raise is limited so
    // the peak ends at -1 dBFS; peak 0.5 is -6.0206 dBFS, so the raise stops at 5.0206. The result
    // is clamped to the range -24 to 6: for example, -20 - 17 - 0 = -37 becomes -24.
    struct Case { const char* what; float master; float loudness; float peak; const char* category; float expected; };
    const Case cases[] = {
        { "Lead below target, room to the ceiling", -6.0f, -23.0f, 0.25f, "Lead", 0.0f },
        { "Pad target is -18", -6.0f, -23.0f, 0.25f, "Pad", -1.0f },
        { "FX target is -19", -6.0f, -23.0f, 0.25f, "FX", -2.0f },
        { "Chord shares the default target", -6.0f, -23.0f, 0.25f, "Chord", 0.0f },
        { "louder than target is turned down", -6.0f, -12.0f, 0.5f, "Bass", -11.0f },
        { "peak at -1 dBFS keeps the master", -6.0f, -30.0f, std::pow (10.0f, -1.0f / 20.0f), "Lead", -6.0f },
        { "peak limits the raise", -6.0f, -30.0f, 0.5f, "Lead", -6.0f + (-1.0f + 6.0206f) },
        { "silence rises to the ceiling", -6.0f, -120.0f, 0.0f, "Lead", 6.0f },
        { "clamped low", -20.0f, 0.0f, 1.0f, "Lead", -24.0f },
        { "clamped high", 4.0f, -30.0f, 0.01f, "Lead", 6.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (levelledMaster (c.master, { c.loudness, c.peak }, c.category), c.expected, 1e-3f) << c.what;

    // "pad" in lower case matches no category and falls back to the default target.
    EXPECT_EQ (levellingTarget ("pad"), -17.0f) << "category names are case-sensitive";
}

TEST (LevelledMaster, NonFiniteMeasurementLeavesTheMaster)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A NaN or infinite loudness or peak returns the master unchanged.
    EXPECT_EQ (levelledMaster (-6.0f, { nan, 0.5f }, "Lead"), -6.0f);
    EXPECT_EQ (levelledMaster (-6.0f, { -20.0f, inf }, "Lead"), -6.0f);
    EXPECT_EQ (levelledMaster (-6.0f, { inf, 0.5f }, "Lead"), -6.0f);
}
