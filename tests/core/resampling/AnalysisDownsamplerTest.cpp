/*
 * Tests the decimator that brings audio down to the analysis rate before wavetables are made from
 * it. It checks the factor chosen for each input rate and the level that reduce keeps for tones
 * inside and outside the kept band. It also checks that streaming through push and finish equals
 * one reduce call, and that wavetableFromAudio gives nearly the same frames at 192 kHz as at 48
 * kHz.
 */
#include "core/wavetable/WavetableFromAudio.h"
#include "core/resampling/AnalysisDownsampler.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cmath>

namespace
{
// Amplitude 0.5 gives an RMS of 0.5/√2, the reference the level checks divide by.
std::vector<float> halfScaleSine (double frequency, double rate, size_t count)
{
    std::vector<float> x (count);
    for (size_t i = 0; i < count; ++i)
        x[i] = 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * (double) i / rate);
    return x;
}

// RMS over [from, to); to must exceed from, or the division is by zero.
double rms (const std::vector<float>& x, size_t from, size_t to)
{
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += (double) x[i] * x[i];
    return std::sqrt (sum / (double) (to - from));
}
} // namespace

TEST (AnalysisDownsampler, FactorBringsTheRateToAtMostTheLimit)
{
    struct Row { double rate; int factor; };
    // As the rows show, the factor is the smallest whole number that brings the rate to the limit
    // or below: 48001 needs 2, and 1e6 needs 21 because 1e6/20 = 50000 is still too high while
    // 1e6/21 ≈ 47619 is not. A rate of 0 gives 1.
    for (const auto& row : { Row { 22050.0, 1 }, Row { 48000.0, 1 }, Row { 48001.0, 2 }, Row { 88200.0, 2 }, Row { 96000.0, 2 },
                             Row { 192000.0, 4 }, Row { 384000.0, 8 }, Row { 1.0e6, 21 }, Row { 0.0, 1 } })
        EXPECT_EQ (AnalysisDownsampler::factorFor (row.rate, maxAnalysisRate), row.factor) << row.rate;
}

TEST (AnalysisDownsampler, KeepsThePassBandAndRemovesWhatWouldFoldIntoIt)
{
    for (int factor : { 2, 4, 21 })
    {
        const double rate = 48000.0 * factor;
        // The input is a quarter second at the fast rate, so every factor must yield 12000
        // samples; for example, 21 × 12000 = 252000 samples in.
        const auto kept = AnalysisDownsampler::reduce (halfScaleSine (1000.0, rate, 48000 * (size_t) factor / 4), factor);
        ASSERT_EQ (kept.size(), 12000u);
        // Samples 1000 to 11000 skip the filter's settling at both ends; the 1 kHz level must stay
        // within 0.1 dB.
        EXPECT_NEAR (20.0 * std::log10 (rms (kept, 1000, 11000) / (0.5 / std::sqrt (2.0))), 0.0, 0.1) << factor;

        // 40 kHz above the new Nyquist frequency would fold down to 8 kHz.
        const auto removed = AnalysisDownsampler::reduce (halfScaleSine (24000.0 + 16000.0, rate, 48000 * (size_t) factor / 4), factor);
        EXPECT_LT (20.0 * std::log10 (rms (removed, 1000, 11000) / (0.5 / std::sqrt (2.0))), -60.0) << factor;
    }
}

TEST (AnalysisDownsampler, PiecesGiveTheSameResultAsOneBuffer)
{
    std::vector<float> x (30011);
    uint32_t state = 1;
    for (auto& v : x)
    {
        // A linear congruential generator; the top 24 bits divided by 2^24 give values in [-0.5,
        // 0.5).
        state = state * 1664525u + 1013904223u;
        v = (float) (state >> 8) / 16777216.0f - 0.5f;
    }
    x[500] = 3.4e38f;   // near the float limit the output stays finite
    x[501] = 3.4e38f;
    const auto whole = AnalysisDownsampler::reduce (x, 5);
    // 30011 / 5 = 6002.2, so the output count rounds up to 6003.
    ASSERT_EQ (whole.size(), 6003u);
    for (float v : whole)
        ASSERT_TRUE (std::isfinite (v));

    for (int piece : { 1, 7, 64, 4096 })
    {
        AnalysisDownsampler reducer (5);
        std::vector<float> out;
        for (size_t start = 0; start < x.size(); start += (size_t) piece)
            reducer.push (x.data() + start, (int) std::min ((size_t) piece, x.size() - start), out);
        // finish must follow the last push for out to equal whole.
        reducer.finish (out);
        EXPECT_EQ (out, whole) << piece;
    }
}

TEST (AnalysisDownsampler, FastAudioIsPitchTrackedAtTheAnalysisRate)
{
    // The same tone at 192 kHz and at 48 kHz gives nearly the same cycles.
    const auto fast = wavetableFromAudio ("T", halfScaleSine (220.0, 192000.0, 192000), 192000.0, 0);
    const auto slow = wavetableFromAudio ("T", halfScaleSine (220.0, 48000.0, 48000), 48000.0, 0);
    // Both inputs last one second, and each must give 64 frames of 2048 samples.
    ASSERT_EQ (fast.frames.size(), 64u);
    ASSERT_EQ (slow.frames.size(), 64u);
    double worst = 0.0;
    for (size_t f = 0; f < 64; ++f)
        for (size_t i = 0; i < 2048; ++i)
            worst = std::max (worst, (double) std::abs (fast.frames[f][i] - slow.frames[f][i]));
    EXPECT_LT (worst, 0.05);
}
