#include "tests/support/EffectChecks.h"

#include "core/effects/FractureEffect.h"

using namespace fxtest;

namespace
{
// At 120 BPM and 48 kHz a bar is 96000 samples: the default 1/8 grid is 12000, the 1/32 slice 3000.
constexpr int grid = 12000, slice = 3000;

// A slowly rising input, so every output sample tells which input sample it came from.
std::vector<float> ramp (int length)
{
    std::vector<float> out ((size_t) length);
    for (int i = 0; i < length; ++i)
        out[(size_t) i] = (float) i / 100000.0f;
    return out;
}

struct FractureFixture : EffectFixture<FractureEffect>
{
    void SetUp() override
    {
        EffectFixture::SetUp();
        context.set ("frc_chance", 1.0f).set ("frc_reverse", 0.0f).set ("frc_pitch", 0.0f).set ("frc_mix", 1.0f);
    }

    // Runs `length` samples of the ramp; returns the left output.
    std::vector<float> runRamp (int length, const std::vector<int>& steps = { 64 })
    {
        auto left = ramp (length), right = ramp (length);
        fxtest::run (fx, context.ctx, left, right, steps);
        EXPECT_EQ (left, right);
        return left;
    }
};
} // namespace

TEST (FractureEffect, CaptureBuffersHoldFourSeconds)
{
    FractureEffect fx;
    fx.prepare (48000.0f);
    EXPECT_EQ (fx.capture[0].size(), 192000u);
    EXPECT_EQ (fx.capture[1].size(), 192000u);
}

// Each grid cell loops the slice that ended where the cell began.
TEST_F (FractureFixture, LoopsTheLatestSliceOnEveryGridCell)
{
    const auto out = runRamp (3 * grid - 1, fxtest::oddSteps());
    EXPECT_EQ (fx.step, 2);
    for (int cell : { 1, 2 })
    {
        // The trigger comes on the sample the counter reaches the grid length.
        const int trigger = cell * grid - 1;
        const int sliceStart = trigger + 1 - slice;
        // Second pass through the slice: the gate is fully open, the fades are inside 96 samples of
        // the ends. The loop plays the slice less its mean (the ramp's value at its middle).
        const double sliceMean = (sliceStart + (slice - 1) / 2.0) / 100000.0;
        for (int j = 100; j < slice - 100; j += 7)
            ASSERT_NEAR (out[(size_t) (trigger + slice + j)], (float) ((sliceStart + j) / 100000.0 - sliceMean), 1.0e-5f)
                << "cell " << cell << " j " << j;
    }
    // Before the first trigger the input passes untouched.
    const auto dry = ramp (grid - 1);
    EXPECT_TRUE (std::equal (dry.begin(), dry.end(), out.begin()));
}

TEST_F (FractureFixture, SliceAndGridLengthsFollowTheChoices)
{
    struct Case { int grid, slice, expectedGrid, expectedSlice; };
    // 1/4, 1/8 and 1/16 grids; slices 1/8 .. 1/64; a grid shorter than the slice plays the whole cell.
    const Case cases[] = { { 0, 0, 24000, 12000 }, { 1, 3, 12000, 1500 }, { 2, 0, 6000, 6000 }, { 2, 1, 6000, 6000 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "grid " << c.grid << " slice " << c.slice);
        fx = FractureEffect();
        fx.prepare (fxtest::defaultRate);
        context.set ("frc_grid", (float) c.grid);
        context.set ("frc_repeat", (float) c.slice);
        runRamp (c.expectedGrid);
        EXPECT_EQ (fx.step, 1);
        EXPECT_EQ (fx.sliceLength, c.expectedSlice);
        EXPECT_EQ (fx.sliceStart, c.expectedGrid - c.expectedSlice);
    }
}

TEST_F (FractureFixture, ChanceZeroPassesTheInputButKeepsCounting)
{
    context.set ("frc_chance", 0.0f);
    auto left = testNoise (8 * grid + 5, 0.9f), right = testNoise (8 * grid + 5, 0.9f, 4u);
    const auto inL = left, inR = right;
    fxtest::run (fx, context.ctx, left, right, fxtest::oddSteps());
    EXPECT_EQ (left, inL);
    EXPECT_EQ (right, inR);
    EXPECT_EQ (fx.step, 8);
    EXPECT_FALSE (fx.active);
}

// With a fixed seed the draws are, per cell: chance, then (only when active) reverse and pitch,
// and one more step of the generator for the interval when the pitch draw succeeds.
TEST_F (FractureFixture, ReverseAndPitchFollowTheRackGeneratorFromItsSeed)
{
    context.set ("frc_chance", 0.7f);
    context.set ("frc_reverse", 0.5f);
    context.set ("frc_pitch", 0.5f);
    const double rates[6] = { 0.5, std::pow (2.0, -7.0 / 12.0), std::pow (2.0, -5.0 / 12.0),
                              std::pow (2.0, 5.0 / 12.0), std::pow (2.0, 7.0 / 12.0), 2.0 };

    uint32_t state = 0x9E3779B9u;
    bool expectedReverse = false;
    double expectedRate = 1.0;
    int seenReverse = 0, seenPitched = 0, seenInactive = 0;
    auto left = testNoise (grid, 0.5f), right = left;
    for (int cell = 1; cell <= 40; ++cell)
    {
        fxtest::run (fx, context.ctx, left, right);
        const bool active = 0.7f > xorshiftUnit (state);
        if (active)
        {
            expectedReverse = 0.5f > xorshiftUnit (state);
            expectedRate = 0.5f > xorshiftUnit (state) ? rates[xorshiftNext (state) % 6u] : 1.0;
        }
        ASSERT_EQ (fx.step, cell % 16);
        ASSERT_EQ (fx.active, active) << cell;
        ASSERT_EQ (fx.reverse, expectedReverse) << cell;
        ASSERT_DOUBLE_EQ (fx.rate, expectedRate) << cell;
        seenReverse += active && expectedReverse;
        seenPitched += active && expectedRate != 1.0;
        seenInactive += ! active;
    }
    EXPECT_EQ (fx.rng, state);
    EXPECT_GT (seenReverse, 0);
    EXPECT_GT (seenPitched, 0);
    EXPECT_GT (seenInactive, 0);
}

TEST_F (FractureFixture, ReversedSliceAtDoubleRateRunsBackwardsTwiceAsFast)
{
    runRamp (grid); // first trigger on the last sample
    ASSERT_TRUE (fx.active);
    fx.reverse = true;
    fx.rate = 2.0;
    const double position = fx.readPosition; // advanced once, at the forward rate
    auto left = ramp (2 * slice), right = left;
    for (auto& x : left)
        x += (float) grid / 100000.0f;
    right = left;
    fxtest::run (fx, context.ctx, left, right);
    // After 40 ms the gate is open; the slice loops every slice / 2 samples.
    for (int i = 2000; i < 2400; ++i)
    {
        double read = std::fmod (position + 2.0 * i, (double) slice);
        const int fromEnd = (int) std::round (slice - read);
        if (read < 96.0 || fromEnd < 96)
            continue;
        const double p = slice - 1 - read;
        ASSERT_NEAR (left[(size_t) i], (float) ((grid - slice + p) / 100000.0 - (grid - slice + (slice - 1) / 2.0) / 100000.0), 1.0e-5f) << i;
    }
}

// While the host plays, cells begin where its quarter-note position crosses the grid, not where
// the free-running counter would put them; a jump back in the position starts a new cell. The
// counter may land either side of a cell boundary by rounding, so each check allows two samples.
TEST_F (FractureFixture, FollowsTheHostGridWhilePlaying)
{
    auto advance = [this] (int samples)
    {
        std::vector<float> left ((size_t) samples, 0.1f), right = left;
        fxtest::run (fx, context.ctx, left, right);
        return fx.step;
    };
    context.ctx.playing = true;
    context.ctx.ppq = 0.4; // a 1/8 grid is half a beat: the next cell begins 0.1 beat = 2400 samples later
    EXPECT_EQ (advance (2398), 0);
    EXPECT_EQ (advance (4), 1);
    EXPECT_EQ (advance (grid - 4), 1);
    EXPECT_EQ (advance (4), 2);

    // The host loops back from late in a cell to early in one.
    EXPECT_EQ (advance (9600), 2); // ppq about 1.4
    context.ctx.ppq = 0.05;        // counter 1200
    EXPECT_EQ (advance (1), 3);

    // Stopped: the counter runs on freely from there.
    context.ctx.playing = false;
    EXPECT_EQ (advance (grid - 1200 - 1 - 2), 3);
    EXPECT_EQ (advance (4), 4);
}

TEST_F (FractureFixture, ResetClosesTheGateAndSilencesTheCapture)
{
    runRamp (grid + 500);
    ASSERT_TRUE (fx.active);
    const int writeIndex = fx.writeIndex;
    fx.reset();
    EXPECT_FALSE (fx.active);
    EXPECT_EQ (fx.gate, 0.0f);
    EXPECT_EQ (fx.writeIndex, writeIndex);
    EXPECT_EQ (fxtest::peak (fx.capture[0]), 0.0f);
}

TEST (FractureEffectRates, PreparingAtALowerRateKeepsTheWritePositionInside)
{
    FxParams context (192000.0f);
    context.set ("frc_chance", 1.0f);
    FractureEffect fx;
    fx.prepare (192000.0f);
    auto left = testNoise (192000 * 3, 0.5f), right = left;
    fxtest::run (fx, context.ctx, left, right);
    ASSERT_GT (fx.writeIndex, 88200);

    fx.prepare (22050.0f);
    EXPECT_LT (fx.writeIndex, (int) fx.capture[0].size());
    FxParams low (22050.0f);
    low.set ("frc_chance", 1.0f);
    left = testNoise (22050 * 2, 0.5f);
    right = left;
    fxtest::run (fx, low.ctx, left, right);
    EXPECT_TRUE (fxtest::allFinite (left));
    EXPECT_LE (fxtest::peak (left), 0.55f);   // a slice plays less its mean: a little past the input
}

// A slice fades in and out over the same time at every rate: the fades were a count of samples,
// so a 1/64 repeat clicked twice as hard at 96 kHz and its sound moved with the rate.
TEST (FractureEffectRates, SliceFadesLastTheSameTimeAtEveryRate)
{
    for (float rate : { 44100.0f, 48000.0f, 96000.0f })
    {
        SCOPED_TRACE (testing::Message() << rate << " Hz");
        FxParams context (rate);
        context.set ("frc_chance", 1.0f).set ("frc_reverse", 0.0f).set ("frc_pitch", 0.0f).set ("frc_mix", 1.0f);
        FractureEffect fx;
        fx.prepare (rate);
        // An input alternating between 1 and -1, whose slices have no mean: inside a slice the
        // output's size is the fade itself, once the gate is open.
        const int length = (int) (0.6 * rate);
        std::vector<float> left ((size_t) length);
        for (size_t i = 0; i < left.size(); ++i)
            left[i] = i % 2 == 0 ? 1.0f : -1.0f;
        auto right = left;
        fxtest::run (fx, context.ctx, left, right);

        // The first slice starts on the 1/8 grid (0.25 s at 120 BPM); its second pass begins one
        // 1/32 slice (62.5 ms) later, with the gate long open: the dip there is the fade out of the
        // first pass and the fade in of the second.
        const int secondPass = (int) (0.25 * rate) + (int) (0.0625 * rate);
        int dipped = 0;
        for (int i = secondPass - (int) (0.01 * rate); i < secondPass + (int) (0.01 * rate); ++i)
            dipped += std::abs (left[(size_t) i]) < 0.998f ? 1 : 0;
        EXPECT_NEAR (dipped / rate, 0.004, 0.0002);
    }
}

// A slice cut anywhere in a wave holds an offset of its own; looped, it would turn into a steady
// DC under the repeats (a 50 Hz sine cut into 62.5 ms slices: 3.125 periods, an offset of about
// 5 % of the peak). The loop plays the slice less its mean.
TEST_F (FractureFixture, LoopedSlicesCarryNoOffset)
{
    const int length = 2 * grid;
    auto left = fxtest::testSine (length, 50.0, 48000.0f, 0.8f), right = left;
    fxtest::run (fx, context.ctx, left, right);
    // First cell: the slice loops with the gate open, three whole passes.
    double sum = 0.0;
    const int from = grid + slice, to = grid + 4 * slice;
    for (int i = from; i < to; ++i)
        sum += left[(size_t) i];
    EXPECT_LT (std::abs (sum / (to - from)), 0.0005);
}
