/*
 * Tests how wavetableFromAudio turns a sample buffer into a table of 2048-sample frames normalised
 * to a peak of 1, choosing by input length and declared frame size between copying whole frames,
 * taking one cycle and pitch tracking. Also checks the pieces pitch tracking relies on:
 * detectPeriod on a sine, silence and a too-short window, slicePitchTracked on sine, noise and
 * silence, and resampleCycle. The FrameTools tests cover the harmonic-magnitude round trip,
 * morphFrames keeping its end frames, and how many circular passes smoothFrame makes for a given
 * amount.
 */
#include "core/wavetable/FrameTools.h"
#include "core/wavetable/WavetableFromAudio.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cmath>

namespace
{
// Frequency is in Hz at sampleRate, so 440 Hz at 48 kHz gives a period of about 109.09 samples;
// the default amplitude of 0.8 makes normalisation visible.
std::vector<float> sine (double frequency, double sampleRate, size_t count, float amplitude = 0.8f)
{
    std::vector<float> x (count);
    for (size_t i = 0; i < count; ++i)
        x[i] = amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * (double) i / sampleRate);
    return x;
}

// Largest absolute sample over all frames; 0 for a table with no frames.
float peakOf (const UserTable& table)
{
    float peak = 0.0f;
    for (const auto& f : table.frames)
        for (float v : f)
            peak = std::max (peak, std::abs (v));
    return peak;
}
} // namespace

TEST (WavetableFromAudio, ChoosesHowToCutByLength)
{
    // frameSize 0 means no frame size is declared; frames is the expected frame count, 0 for empty
    // input.
    struct Row { size_t samples; int frameSize; size_t frames; };
    // Worked rows: 2048 × 8 = 16384 samples split into 8 whole frames, while 2048 × 3 with a
    // declared 1024 gives 6144 / 1024 = 6 frames, each resampled to 2048.
    const Row rows[] = {
        { 2048 * 8, 0, 8 },        // whole frames
        { 2048 * 3, 1024, 6 },     // a declared frame size wins
        { 3000, 8192, 1 },         // a frame size beyond the buffer is ignored; short audio is one cycle
        { 1000, 0, 1 },
        { 5000, 0, 64 },           // just past the single-cycle limit: pitch tracking
        { 96000, 0, 64 },          // pitch tracking
        { 2048 * 300, 0, 64 },     // past 256 whole frames: pitch tracking
        { 0, 0, 0 },
    };
    for (const auto& r : rows)
    {
        const auto table = wavetableFromAudio ("T", sine (440.0, 48000.0, r.samples), 48000.0, r.frameSize);
        EXPECT_EQ (table.frames.size(), r.frames) << r.samples;
        for (const auto& f : table.frames)
            EXPECT_EQ (f.size(), 2048u);
        if (! table.frames.empty())
            EXPECT_NEAR (peakOf (table), 1.0f, 1e-5f) << r.samples;
        EXPECT_EQ (table.name, "T");
    }
}

TEST (WavetableFromAudio, WholeFramesAreCopiedThenNormalised)
{
    // Two identical 2048-sample cycles at amplitude 0.5; sample 512 is exactly 0.5, so normalising
    // to peak 1 must double every sample.
    std::vector<float> x (2048 * 2);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * (double) (i % 2048) / 2048.0);
    const auto table = wavetableFromAudio ("T", x, 44100.0, 0);
    ASSERT_EQ (table.frames.size(), 2u);
    for (int i = 0; i < 2048; i += 97)
        EXPECT_NEAR (table.frames[1][(size_t) i], 2.0f * x[(size_t) i], 1e-4f);
}

TEST (WavetableFromAudio, DetectsThePeriodOfASine)
{
    const auto x = sine (440.0, 48000.0, 2880);
    // The true period is 48000 / 440 ≈ 109.09 samples; a tolerance of 0.05 samples needs a
    // fractional estimate, not just the nearest whole lag.
    EXPECT_NEAR (detectPeriod (x.data(), (int) x.size(), 48000.0), 48000.0 / 440.0, 0.05);
    const std::vector<float> silence (2880, 0.0f);
    // A return of 0.0 means no period was found.
    EXPECT_EQ (detectPeriod (silence.data(), (int) silence.size(), 48000.0), 0.0);
    EXPECT_EQ (detectPeriod (x.data(), 40, 48000.0), 0.0);   // window too short for any lag
}

TEST (WavetableFromAudio, PitchTrackedFramesAreCyclesOfTheSine)
{
    // 96000 samples is two seconds at 48 kHz, cut into 64 frames.
    const auto table = slicePitchTracked ("S", sine (440.0, 48000.0, 96000), 48000.0, 64);
    ASSERT_EQ (table.frames.size(), 64u);
    // Each frame is one cycle: its energy sits in harmonic 1.
    const auto harmonics = frameToHarmonics (table.frames[10], 4);
    EXPECT_GT (harmonics[0], 0.9f);
    EXPECT_LT (harmonics[1], 0.05f);
}

TEST (WavetableFromAudio, NoiseAndSilenceStayFinite)
{
    std::vector<float> noise (20000);
    // A linear congruential generator seeded with 1 gives the same noise on every run.
    uint32_t s = 1;
    for (auto& v : noise)
    {
        s = s * 1664525u + 1013904223u;
        // s >> 8 keeps 24 bits, 0 to 2^24 − 1; dividing by 2^23 gives 0 to just under 2, and
        // subtracting 1 puts the noise in [-1, 1).
        v = (float) (s >> 8) / 8388608.0f - 1.0f;
    }
    // Neither noise nor silence has a clear period, so this checks that pitch tracking still
    // returns only finite samples.
    for (const auto& input : { noise, std::vector<float> (20000, 0.0f) })
        for (const auto& frame : slicePitchTracked ("N", input, 44100.0, 64).frames)
            for (float v : frame)
                ASSERT_TRUE (std::isfinite (v));
}

TEST (WavetableFromAudio, ResampleCycleKeepsAPeriodicShape)
{
    // One cycle of amplitude 0.8 over 100 samples; the expected values keep that 0.8, so
    // resampleCycle must not normalise.
    const auto cycle = sine (1.0, 100.0, 100);
    const auto out = resampleCycle (cycle.data(), 100, 2048);
    ASSERT_EQ (out.size(), 2048u);
    for (int i = 0; i < 2048; i += 64)
        EXPECT_NEAR (out[(size_t) i], 0.8f * (float) std::sin (juce::MathConstants<double>::twoPi * i / 2048.0), 2e-3f);
}

TEST (FrameTools, HarmonicsRoundTrip)
{
    // Magnitudes fall as 1/h for harmonics 1 to 64, stored at indices 0 to 63.
    std::vector<float> magnitudes (64);
    for (size_t i = 0; i < magnitudes.size(); ++i)
        magnitudes[i] = 1.0f / (float) (i + 1);
    const auto frame = harmonicsToFrame (magnitudes);
    ASSERT_EQ (frame.size(), 2048u);
    // Sample 512 is a quarter cycle, where sin(h·π/2) is 1, 0, −1, 0 for h = 1 to 4; the 0.1
    // tolerance covers the odd terms past 1/7 left out of the sum.
    EXPECT_NEAR (frame[512], 1.0f - 1.0f / 3.0f + 1.0f / 5.0f - 1.0f / 7.0f + 0.0f, 0.1f);   // sine phase
    const auto back = frameToHarmonics (frame, 64);
    for (size_t i = 0; i < magnitudes.size(); ++i)
        EXPECT_NEAR (back[i], magnitudes[i], 1e-5f) << i;
}

TEST (FrameTools, MorphKeepsItsEndpoints)
{
    UserTable table;
    // The saw runs from −1 up to just under 1 and the square is ±0.5, so the two frames have
    // different peaks and normalisation changes each differently.
    std::vector<float> saw (2048), square (2048);
    for (int i = 0; i < 2048; ++i)
    {
        saw[(size_t) i] = (float) i / 1024.0f - 1.0f;
        square[(size_t) i] = i < 1024 ? 0.5f : -0.5f;
    }
    table.frames = { saw, square };
    UserTable expected = table;
    normaliseTable (expected);

    auto twoFrames = table;
    // Asking for the frame count the table already has keeps both frames, each equal to its
    // normalised original.
    morphFrames (twoFrames, 2);
    ASSERT_EQ (twoFrames.frames.size(), 2u);
    for (int i = 0; i < 2048; i += 31)
    {
        EXPECT_NEAR (twoFrames.frames.front()[(size_t) i], expected.frames.front()[(size_t) i], 1e-4f);
        EXPECT_NEAR (twoFrames.frames.back()[(size_t) i], expected.frames.back()[(size_t) i], 1e-4f);
    }

    // With frames in between the table is normalised as a whole, so the ends keep their shape
    // under one common scale.
    morphFrames (table, 16);
    ASSERT_EQ (table.frames.size(), 16u);
    // The common scale is read from sample 0, where the normalised saw sits at its −1 extreme, so
    // the division is never by zero.
    const float scale = table.frames.front()[0] / expected.frames.front()[0];
    EXPECT_GT (scale, 0.1f);
    EXPECT_LE (scale, 1.0f + 1e-5f);
    for (int i = 0; i < 2048; i += 31)
    {
        EXPECT_NEAR (table.frames.front()[(size_t) i], scale * expected.frames.front()[(size_t) i], 1e-3f);
        EXPECT_NEAR (table.frames.back()[(size_t) i], scale * expected.frames.back()[(size_t) i], 1e-3f);
    }

    UserTable empty;
    // An empty table stays empty, however many frames are asked for.
    morphFrames (empty, 8);
    EXPECT_TRUE (empty.frames.empty());
}

TEST (FrameTools, SmoothingPassesFollowTheAmount)
{
    std::vector<float> impulse (16, 0.0f);
    impulse[0] = 1.0f;
    auto once = impulse;
    // One pass averages each sample with weights 1/4, 1/2, 1/4 over its circular neighbours, so
    // the impulse at 0 becomes 0.5 there and 0.25 at indices 1 and 15.
    smoothFrame (once, 0.0f);   // one pass: circular neighbours
    EXPECT_FLOAT_EQ (once[0], 0.5f);
    EXPECT_FLOAT_EQ (once[1], 0.25f);
    EXPECT_FLOAT_EQ (once[15], 0.25f);

    auto seven = impulse;
    smoothFrame (seven, 1.0f);   // seven passes spread seven samples each way
    EXPECT_GT (seven[7], 0.0f);
    // Each pass spreads the impulse by one sample, so after seven passes index 7 is reached and
    // index 8 still holds exactly 0.
    EXPECT_EQ (seven[8], 0.0f);
    float sum = 0.0f;
    for (float v : seven)
        sum += v;
    // The weights of each pass add up to 1, so smoothing keeps the frame's sum.
    EXPECT_NEAR (sum, 1.0f, 1e-6f);
}
