#include "tests/support/EffectChecks.h"

#include "core/effects/DelayEffect.h"

using namespace fxtest;

namespace
{

struct DelayFixture : EffectFixture<DelayEffect>
{
    void SetUp() override
    {
        EffectFixture::SetUp();
        context.set ("dly_mix", 1.0f).set ("dly_feedback", 0.0f).set ("dly_pingpong", 0.0f).set ("dly_tone", 20000.0f);
    }

    // An impulse on the chosen inputs at sample 0, run for `length` samples.
    void impulse (int length, float onLeft, float onRight, std::vector<float>& left, std::vector<float>& right)
    {
        left.assign ((size_t) length, 0.0f);
        right.assign ((size_t) length, 0.0f);
        left[0] = onLeft;
        right[0] = onRight;
        fxtest::run (fx, context.ctx, left, right, fxtest::oddSteps());
    }
};

// Index and value of the largest magnitude in [from, to).
std::pair<int, float> loudest (const std::vector<float>& x, int from, int to)
{
    int best = from;
    for (int i = from; i < to; ++i)
        if (std::abs (x[(size_t) i]) > std::abs (x[(size_t) best]))
            best = i;
    return { best, x[(size_t) best] };
}

double energy (const std::vector<float>& x, int from, int to)
{
    double sum = 0.0;
    for (int i = from; i < to; ++i)
        sum += (double) x[(size_t) i] * x[(size_t) i];
    return sum;
}
} // namespace

TEST_F (DelayFixture, TheEchoComesBackAfterTheSyncedOrFreeTime)
{
    const int lineEnd = (int) (fxtest::defaultRate * 2.6f) + 4 - 6;
    struct Case { float sync, division, timeMs, tempo; int expected; };
    const Case cases[] = {
        { 1.0f, 6.0f, 375.0f, 120.0f, 24000 },  // 1/4 at 120 BPM: half a second
        { 1.0f, 5.0f, 375.0f, 120.0f, 18000 },  // the default dotted 1/8
        { 1.0f, 0.0f, 375.0f, 90.0f, 4000 },    // 1/32 at 90 BPM
        { 1.0f, 6.0f, 375.0f, 5.0f, lineEnd },  // counted at 20 BPM: 3 s, longer than the line
        { 0.0f, 6.0f, 250.0f, 120.0f, 12000 },  // free time ignores tempo and division
        { 0.0f, 6.0f, 1.0f, 120.0f, 48 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.expected);
        fx.prepare (fxtest::defaultRate);
        context.set ("dly_sync", c.sync);
        context.set ("dly_div", c.division);
        context.set ("dly_time", c.timeMs);
        context.ctx.tempo = c.tempo;
        std::vector<float> left, right;
        impulse (c.expected + 200, 1.0f, -0.5f, left, right);
        EXPECT_EQ (fxtest::peak (std::vector<float> (left.begin(), left.begin() + c.expected)), 0.0f);
        EXPECT_FLOAT_EQ (left[(size_t) c.expected], 1.0f);
        EXPECT_FLOAT_EQ (right[(size_t) c.expected], -0.5f);
    }
}

TEST_F (DelayFixture, MixBlendsDryAndEcho)
{
    context.set ("dly_mix", 0.25f);
    std::vector<float> left, right;
    impulse (18100, 1.0f, 1.0f, left, right);
    EXPECT_FLOAT_EQ (left[0], 0.75f);
    EXPECT_FLOAT_EQ (left[18000], 0.25f);
}

TEST_F (DelayFixture, PingPongAlternatesTheChannels)
{
    context.set ("dly_pingpong", 1.0f);
    context.set ("dly_feedback", 0.95f);
    constexpr int d = 18000;
    std::vector<float> left, right;
    // Only the right input: it still reaches both outputs through the left line.
    impulse (4 * d + 2000, 0.0f, 1.0f, left, right);
    EXPECT_FLOAT_EQ (left[d], 0.5f);
    EXPECT_EQ (right[d], 0.0f);
    for (int echo = 1; echo <= 4; ++echo)
    {
        SCOPED_TRACE (echo);
        const int from = echo * d, to = from + 1500;
        const auto& sounding = echo % 2 == 1 ? left : right;
        const auto& silent = echo % 2 == 1 ? right : left;
        EXPECT_GT (energy (sounding, from, to), 1.0e-4);
        EXPECT_LT (energy (silent, from, to), 1.0e-9);
    }
}

TEST_F (DelayFixture, FeedbackEchoesDecayAndStayBounded)
{
    context.set ("dly_feedback", 0.95f);
    context.set ("dly_sync", 0.0f);
    context.set ("dly_time", 100.0f);
    constexpr int d = 4800;
    std::vector<float> left, right;
    impulse (40 * d, 1.0f, 1.0f, left, right);
    double previous = energy (left, d - 10, 2 * d - 10);
    EXPECT_GT (previous, 0.5);
    for (int echo = 2; echo < 40; ++echo)
    {
        const double e = energy (left, echo * d - 10, (echo + 1) * d - 10);
        ASSERT_LT (e, previous) << echo;
        previous = e;
    }
    // A loud steady input drives the saturated loop without running away.
    auto noiseL = testNoise (10 * 48000, 1.0f), noiseR = testNoise (10 * 48000, 1.0f, 5u);
    fxtest::run (fx, context.ctx, noiseL, noiseR);
    EXPECT_TRUE (fxtest::allFinite (noiseL) && fxtest::allFinite (noiseR));
    EXPECT_LT (fxtest::peak (noiseL), 3.0f);
}

TEST_F (DelayFixture, TimeChangesGlideAndThenSettle)
{
    std::vector<float> left, right;
    impulse (64, 0.0f, 0.0f, left, right);
    EXPECT_EQ (fx.smoothedTime, 18000.0); // jumps to the target on the first step
    context.set ("dly_div", 6.0f);                // 1/4: 24000 samples
    left.assign (3840, 0.0f);                     // 80 ms
    right = left;
    fxtest::run (fx, context.ctx, left, right);
    EXPECT_NEAR (fx.smoothedTime, 24000.0 - 6000.0 * std::exp (-1.0), 1.0);
    left.assign (48000, 0.0f);
    right = left;
    fxtest::run (fx, context.ctx, left, right);
    EXPECT_NEAR (fx.smoothedTime, 24000.0, 0.01);

    fx.reset();
    EXPECT_EQ (fx.smoothedTime, 0.0);
    context.set ("dly_div", 0.0f); // 1/32: 3000 samples
    left.assign (1, 0.0f);
    right = left;
    fxtest::run (fx, context.ctx, left, right);
    EXPECT_NEAR (fx.smoothedTime, 3000.0, 0.1);
}

// The tempo falling mid-note and a line shortened by a lower rate both keep the read inside the line.
TEST_F (DelayFixture, TimeStaysInsideTheLineWhenTempoOrRateChange)
{
    context.set ("dly_div", 9.0f); // a whole bar
    context.set ("dly_feedback", 0.9f);
    auto left = testNoise (48000, 0.5f), right = left;
    fxtest::run (fx, context.ctx, left, right);
    context.ctx.tempo = 1.0f;
    left = testNoise (4 * 48000, 0.5f);
    right = left;
    fxtest::run (fx, context.ctx, left, right, fxtest::oddSteps());
    EXPECT_LE (fx.smoothedTime, (double) (fx.lines[0].length() - 6));
    EXPECT_TRUE (fxtest::allFinite (left));

    // The lines of a lower rate with the smoothed time of a higher one.
    for (auto& line : fx.lines)
        line.prepare (22050.0f, 2.6f);
    context.ctx.sampleRate = 22050.0f;
    left = testNoise (22050, 0.5f);
    right = left;
    fxtest::run (fx, context.ctx, left, right, fxtest::oddSteps());
    EXPECT_LE (fx.smoothedTime, (double) (fx.lines[0].length() - 6));
    EXPECT_TRUE (fxtest::allFinite (left));
}
