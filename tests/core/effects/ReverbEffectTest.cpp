#include "tests/support/EffectChecks.h"

#include "core/effects/ReverbEffect.h"
#include "tests/support/SawChord.h"

using namespace fxtest;

namespace
{

struct ReverbFixture : EffectFixture<ReverbEffect>
{
    void SetUp() override
    {
        EffectFixture::SetUp();
        context.set ("rev_mix", 1.0f).set ("rev_predelay", 0.0f).set ("rev_damp", 20000.0f);
    }

    void impulseResponse (int length, std::vector<float>& left, std::vector<float>& right)
    {
        left.assign ((size_t) length, 0.0f);
        right.assign ((size_t) length, 0.0f);
        left[0] = right[0] = 1.0f;
        fxtest::run (fx, context.ctx, left, right, fxtest::oddSteps());
    }
};

// Reverberation time from the Schroeder energy decay curve: the time from -5 dB to -25 dB, times three.
double reverberationTime (const std::vector<float>& left, const std::vector<float>& right, double sampleRate)
{
    const size_t n = left.size();
    std::vector<double> remaining (n + 1, 0.0);
    for (size_t i = n; i-- > 0;)
        remaining[i] = remaining[i + 1] + (double) left[i] * left[i] + (double) right[i] * right[i];
    const double total = remaining[0];
    size_t at5 = 0, at25 = 0;
    while (at5 < n && remaining[at5] > total * std::pow (10.0, -0.5))
        ++at5;
    while (at25 < n && remaining[at25] > total * std::pow (10.0, -2.5))
        ++at25;
    return 3.0 * (double) (at25 - at5) / sampleRate;
}
} // namespace

TEST (ReverbEffect, LinesAreSizedForTheirLongestReads)
{
    ReverbEffect fx;
    fx.prepare (48000.0f);
    EXPECT_EQ (fx.lines[0].length(), 9604);
    EXPECT_EQ (fx.diffusers[0].length(), 964);
    EXPECT_EQ (fx.preDelay.length(), 10084);
}

TEST_F (ReverbFixture, ImpulseResponseDecaysAsTheDecayTimeAsks)
{
    struct Case { float decay, size; };
    for (const Case c : { Case { 0.5f, 0.6f }, Case { 1.5f, 0.2f }, Case { 4.0f, 1.0f } })
    {
        SCOPED_TRACE (testing::Message() << "decay " << c.decay << " size " << c.size);
        fx = ReverbEffect();
        fx.prepare (fxtest::defaultRate);
        context.set ("rev_decay", c.decay);
        context.set ("rev_size", c.size);
        std::vector<float> left, right;
        impulseResponse ((int) (fxtest::defaultRate * c.decay * 1.5f), left, right);
        EXPECT_TRUE (fxtest::allFinite (left) && fxtest::allFinite (right));
        EXPECT_LT (fxtest::peak (left), 1.0f);
        EXPECT_NEAR (reverberationTime (left, right, fxtest::defaultRate), c.decay, 0.3 * c.decay);
    }
}

TEST_F (ReverbFixture, WidthSpreadsTheTailAndZeroWidthIsMono)
{
    std::vector<float> left, right;
    context.set ("rev_width", 1.0f);
    impulseResponse (24000, left, right);
    double lr = 0.0, ll = 0.0, rr = 0.0;
    for (size_t i = 0; i < left.size(); ++i)
    {
        lr += (double) left[i] * right[i];
        ll += (double) left[i] * left[i];
        rr += (double) right[i] * right[i];
    }
    EXPECT_GT (ll, 1.0e-3);
    EXPECT_LT (lr / std::sqrt (ll * rr), 0.9);

    fx = ReverbEffect();
    fx.prepare (fxtest::defaultRate);
    context.set ("rev_width", 0.0f);
    auto monoL = testNoise (9000, 0.5f), monoR = monoL;
    fxtest::run (fx, context.ctx, monoL, monoR);
    EXPECT_EQ (monoL, monoR);
}

TEST_F (ReverbFixture, MixZeroPassesTheInput)
{
    context.set ("rev_mix", 0.0f);
    auto left = testNoise (5000, 0.5f), right = testNoise (5000, 0.5f, 8u);
    const auto inL = left, inR = right;
    fxtest::run (fx, context.ctx, left, right, fxtest::oddSteps());
    EXPECT_EQ (left, inL);
    EXPECT_EQ (right, inR);
}

TEST_F (ReverbFixture, PreDelayHoldsBackTheFirstReflection)
{
    for (float ms : { 0.0f, 50.0f, 200.0f })
    {
        SCOPED_TRACE (ms);
        fx = ReverbEffect();
        fx.prepare (fxtest::defaultRate);
        context.set ("rev_predelay", ms);
        context.set ("rev_size", 0.0f);
        std::vector<float> left, right;
        impulseResponse (20000, left, right);
        int first = 0;
        while (first < 20000 && left[(size_t) first] == 0.0f)
            ++first;
        // The shortest line at size 0 is 31.7 ms x 0.4, give or take its 6-sample wobble.
        const int expected = std::max (1, (int) (ms * 48.0f)) + (int) (31.7f * 0.4f * 48.0f);
        EXPECT_NEAR (first, expected, 8);
    }
}

TEST_F (ReverbFixture, ResetSilencesTheLines)
{
    auto left = testNoise (20000, 0.5f), right = left;
    fxtest::run (fx, context.ctx, left, right);
    fx.reset();
    for (const auto& line : fx.lines)
        EXPECT_EQ (fxtest::peak (line.buffer), 0.0f);
    for (const auto& line : fx.diffusers)
        EXPECT_EQ (fxtest::peak (line.buffer), 0.0f);
    EXPECT_EQ (fxtest::peak (fx.preDelay.buffer), 0.0f);
}

// A wide reverb must still be mostly in phase: a listener in mono (a phone, a club's summed PA)
// hears the tail at most 3 dB quieter, and the sides never lean into anti-phase.
TEST_F (ReverbFixture, WideTailIsInPhaseAndSurvivesTheMonoSum)
{
    struct Case { float size, decay, damp; };
    for (const Case c : { Case { 0.6f, 2.5f, 8000.0f }, Case { 0.1f, 0.5f, 20000.0f }, Case { 0.3f, 1.5f, 8000.0f }, Case { 0.8f, 4.0f, 12000.0f },
                          Case { 1.0f, 8.0f, 3000.0f } })
    {
        SCOPED_TRACE (testing::Message() << "size " << c.size << " decay " << c.decay << " damp " << c.damp);
        context.set ("rev_width", 1.0f).set ("rev_size", c.size).set ("rev_decay", c.decay).set ("rev_damp", c.damp);
        for (bool chord : { true, false })
        {
            SCOPED_TRACE (chord ? "saw chord" : "noise");
            fx = ReverbEffect();
            fx.prepare (rate);
            auto left = chord ? sawChord (96000, rate) : testNoise (96000, 0.5f), right = left;
            fxtest::run (fx, context.ctx, left, right, fxtest::oddSteps());
            const auto image = fxtest::stereoImage (left, right, 48000);
            EXPECT_GT (image.correlation, 0.0);
            EXPECT_LT (image.correlation, 0.6);
            EXPECT_LE (image.monoLossDb, 3.0);
        }
    }
}

// The stereo tail's energy is the same sum of line energies however the lines are assigned to
// the sides, so its decay times stay where they were (the figures were measured on the Schroeder
// curve before the sides were mended); the mono sum, which once held little but the early part,
// now decays as the stereo tail does.
TEST_F (ReverbFixture, DecayTimesStayPutAndTheMonoSumDecaysAlike)
{
    struct Case { float decay, size; double seconds; };
    for (const Case c : { Case { 0.5f, 0.6f, 0.4811 }, Case { 1.5f, 0.2f, 1.3622 }, Case { 4.0f, 1.0f, 3.5474 } })
    {
        SCOPED_TRACE (testing::Message() << "decay " << c.decay << " size " << c.size);
        fx = ReverbEffect();
        fx.prepare (rate);
        context.set ("rev_decay", c.decay).set ("rev_size", c.size).set ("rev_width", 1.0f);
        std::vector<float> left, right;
        impulseResponse ((int) (rate * c.decay * 1.5f), left, right);
        EXPECT_NEAR (reverberationTime (left, right, rate), c.seconds, 0.02 * c.seconds);
        std::vector<float> mono (left.size()), silent (left.size(), 0.0f);
        for (size_t i = 0; i < left.size(); ++i)
            mono[i] = 0.5f * (left[i] + right[i]);
        EXPECT_NEAR (reverberationTime (mono, silent, rate), c.seconds, 0.1 * c.seconds);
    }
}

// The network's long feedback would hold an offset in its input for seconds, a tail sitting off
// centre (a lopsided wave distorted, then reverberated): the input passes a blocker first.
TEST_F (ReverbFixture, AnOffsetInTheInputLeavesNoneInTheTail)
{
    context.set ("rev_decay", 6.0f).set ("rev_size", 1.0f);
    const int n = (int) (2.0f * rate);
    std::vector<float> left ((size_t) n, 0.0f);
    for (int i = 0; i < n; ++i)
        left[(size_t) i] = 0.3f + 0.2f * (float) std::sin (juce::MathConstants<double>::twoPi * 220.0 * i / rate);
    auto right = left;
    fxtest::run (fx, context.ctx, left, right);
    double sum = 0.0, squares = 0.0;
    for (int i = n / 2; i < n; ++i)
    {
        sum += left[(size_t) i];
        squares += (double) left[(size_t) i] * left[(size_t) i];
    }
    const double count = n - n / 2;
    EXPECT_LT (std::abs (sum / count) / std::sqrt (squares / count), 0.01);
}
