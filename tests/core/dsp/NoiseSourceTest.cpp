#include "core/dsp/NoiseSource.h"
#include "core/dsp/XorShift.h"
#include "tests/support/HarmonicSpectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
struct NoiseRender
{
    std::vector<float> left, right, mono;
    uint32_t rng = xorshiftSeed;
};

NoiseRender renderNoiseFor (NoiseType type, int n, float pan = 0.0f, float rate = 48000.0f)
{
    NoiseRender r { std::vector<float> ((size_t) n), std::vector<float> ((size_t) n), std::vector<float> ((size_t) n) };
    float state[2][3] {};
    DcBlocker blockers[2];
    for (int i = 0; i < n; i += 16)
        renderNoise (state, blockers, DcBlocker::poleFor (rate), type, 1.0f, pan, rate, r.rng, r.left.data() + i, r.right.data() + i, r.mono.data() + i,
                     std::min (16, n - i));
    return r;
}

double mean (const std::vector<float>& x)
{
    double sum = 0.0;
    for (float v : x)
        sum += v;
    return sum / (double) x.size();
}

double rms (const std::vector<float>& x)
{
    double sum = 0.0;
    for (float v : x)
        sum += (double) v * v;
    return std::sqrt (sum / (double) x.size());
}

// Energy of the first difference relative to the signal: low for noise that leans to the bass.
double brightness (const std::vector<float>& x)
{
    double diff = 0.0;
    for (size_t i = 1; i < x.size(); ++i)
        diff += std::pow ((double) x[i] - x[i - 1], 2.0);
    return diff / ((double) x.size() * rms (x) * rms (x));
}
} // namespace

TEST (NoiseSource, WhiteFollowsTheSharedGeneratorChannelByChannel)
{
    constexpr int n = 64;
    const auto r = renderNoiseFor (NoiseType::white, n);
    uint32_t rng = xorshiftSeed;
    for (int i = 0; i < n; ++i)
    {
        const float e0 = (2.0f * xorshiftUnit (rng) - 1.0f) * 0.6f;
        const float e1 = (2.0f * xorshiftUnit (rng) - 1.0f) * 0.6f;
        ASSERT_NEAR (r.left[(size_t) i], e0, 1e-6);
        ASSERT_NEAR (r.right[(size_t) i], e1, 1e-6);
        ASSERT_NEAR (r.mono[(size_t) i], (e0 + e1) / 2.0f, 1e-7);
    }
    EXPECT_EQ (r.rng, rng);   // two draws per sample, nothing more
}

TEST (NoiseSource, ColoursHaveTheirStatistics)
{
    constexpr int n = 48000 * 4;
    const auto white = renderNoiseFor (NoiseType::white, n);
    const auto pink = renderNoiseFor (NoiseType::pink, n);
    const auto brown = renderNoiseFor (NoiseType::brown, n);

    EXPECT_NEAR (rms (white.left), 0.6 / std::sqrt (3.0), 0.005);
    EXPECT_NEAR (mean (white.left), 0.0, 0.005);
    // Independent channels: their correlation is near zero.
    double cross = 0.0;
    for (size_t i = 0; i < white.left.size(); ++i)
        cross += (double) white.left[i] * white.right[i];
    EXPECT_LT (std::abs (cross / n) / (rms (white.left) * rms (white.right)), 0.01);

    // Each colour darker than the one before; brown stays bounded (its integrator is clamped to
    // 1.6; the offset blocker may take the output past that by what it removed of the drift).
    EXPECT_NEAR (brightness (white.left), 2.0, 0.05);
    EXPECT_LT (brightness (pink.left), 0.5 * brightness (white.left));
    EXPECT_LT (brightness (brown.left), 0.1 * brightness (pink.left));
    for (float x : brown.left)
        ASSERT_LE (std::abs (x), 2.5f);
    EXPECT_GT (rms (pink.left), 0.05);
    EXPECT_GT (rms (brown.left), 0.05);

    // No drift below hearing: over each second the mean stays 30 dB under the RMS (the brown
    // integrator's plateau below its corner used to move it by a fifth of the RMS).
    for (const auto* colour : { &pink, &brown })
        for (int second = 1; second < 4; ++second)
        {
            const std::vector<float> part (colour->left.begin() + second * 48000, colour->left.begin() + (second + 1) * 48000);
            EXPECT_LT (std::abs (mean (part)) / rms (part), 0.0316) << (colour == &pink ? "pink" : "brown") << " second " << second;
        }
}

TEST (NoiseSource, CrackleIsSparseAndBounded)
{
    constexpr int n = 48000 * 4;
    const auto crackle = renderNoiseFor (NoiseType::crackle, n);
    int clicks = 0;
    for (float x : crackle.left)
    {
        clicks += x != 0.0f ? 1 : 0;
        ASSERT_LE (std::abs (x), 1.5f);
    }
    EXPECT_NEAR ((double) clicks / n, 0.0015, 0.0003);
}

TEST (NoiseSource, SameSeedSameNoise)
{
    const auto a = renderNoiseFor (NoiseType::pink, 1000, 0.3f);
    const auto b = renderNoiseFor (NoiseType::pink, 1000, 0.3f);
    EXPECT_EQ (a.left, b.left);
    EXPECT_EQ (a.right, b.right);
    EXPECT_EQ (a.rng, b.rng);
}

// A patch's noise is the same sound at every rate: each colour's third-octave bands across the
// audible range, and the crackle's clicks per second, match those at 48 kHz.
TEST (NoiseSource, SoundsTheSameAtEveryRate)
{
    constexpr double seconds = 8.0;
    const auto bandsAt = [&] (NoiseType type, double rate)
    {
        const int n = (int) (seconds * rate);
        return fxtest::thirdOctaveLevelsDb (renderNoiseFor (type, n, 0.0f, (float) rate).left, 0, (size_t) n, rate);
    };
    for (const auto type : { NoiseType::white, NoiseType::pink, NoiseType::brown, NoiseType::crackle })
    {
        const auto tuned = bandsAt (type, 48000.0);
        for (const double rate : { 44100.0, 96000.0 })
        {
            const auto other = bandsAt (type, rate);
            for (size_t i = 0; i < tuned.size(); ++i)
            {
                const double centre = fxtest::thirdOctaveCentre (i);
                if (centre < 60.0 || centre > 13000.0)
                    continue;
                // A few hundred clicks leave each band of the crackle a little less settled.
                const double tolerance = type == NoiseType::crackle ? 2.0 : 1.5;
                EXPECT_NEAR (other[i], tuned[i], tolerance) << "noise type " << (int) type << " at " << rate << " Hz, band " << centre << " Hz";
            }
        }
    }

    const auto clicksPerSecond = [&] (double rate)
    {
        const auto crackle = renderNoiseFor (NoiseType::crackle, (int) (seconds * rate), 0.0f, (float) rate);
        int clicks = 0;
        for (float x : crackle.left)
            clicks += x != 0.0f ? 1 : 0;
        return clicks / seconds;
    };
    EXPECT_NEAR (clicksPerSecond (96000.0), clicksPerSecond (48000.0), 0.08 * 72.0);
    EXPECT_NEAR (clicksPerSecond (44100.0), clicksPerSecond (48000.0), 0.08 * 72.0);
}
