/*
 * Tests the effect rack and its delay line. For the rack: how the processing order is stored and
 * read back, what the order does to the sound, how invalid and repeated entries are handled, the
 * bypass when every effect is off, the fracture clearing its slice when switched off, and the
 * tempo floor for bar lengths. For the delay line: its sizing and its interpolated reads, plus the
 * difference between reset and prepare for the resonator's tuning. orderOf and runOrder build an
 * order padded with -1 and run it on a freshly prepared rack, so cases can compare outputs
 * directly.
 */
#include "tests/support/EffectHarness.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>

using namespace fxtest;

namespace
{
// Type ids as ints, the form the order array holds.
constexpr int eqType = (int) FxType::eq, compressorType = (int) FxType::compressor;

// One on switch per effect; one test turns all of them on to show that the order alone decides
// what runs.
const char* const onSwitches[] { "dist_on", "frc_on", "cho_on", "fla_on", "pha_on", "hyp_on",
                                 "fsh_on", "res_on", "dly_on", "rev_on", "eq_on", "cmp_on" };

// An order that runs the given types first and skips every other slot.
std::array<int, numFxTypes> orderOf (std::initializer_list<int> types)
{
    // Unused slots hold -1, an id outside the valid range, so the rack skips them.
    std::array<int, numFxTypes> order;
    order.fill (-1);
    int slot = 0;
    for (int t : types)
        order[(size_t) slot++] = t;
    return order;
}

// The input is taken by value and comes back processed as the left channel; the right channel
// starts as an equal copy.
std::vector<float> runOrder (const std::array<int, numFxTypes>& order, const FxParams& params, std::vector<float> input)
{
    FxRack rack;
    rack.prepare (params.ctx.sampleRate);
    rack.setOrder (order.data());
    auto right = input;
    runRack (rack, input, right, params.ctx);
    return input;
}
} // namespace

TEST (FxRack, OrderStartsInTypeOrderAndKeepsInvalidIdsOutOfRange)
{
    FxRack rack;
    int order[numFxTypes];
    rack.getOrder (order);
    for (int i = 0; i < numFxTypes; ++i)
        EXPECT_EQ (order[i], i);

    // The written order mixes valid ids, the repeated id 3, and out-of-range ids on both sides,
    // including the lowest int.
    const int written[numFxTypes] { 11, -1, 12, 99, 3, 3, 0, 1, 2, 4, 5, std::numeric_limits<int>::min() };
    rack.setOrder (written);
    rack.getOrder (order);
    for (int i = 0; i < numFxTypes; ++i)
    {
        const bool valid = written[i] >= 0 && written[i] < numFxTypes;
        // An invalid entry need not read back as written, only as some id outside the valid range.
        if (valid)
            EXPECT_EQ (order[i], written[i]) << "slot " << i;
        else
            EXPECT_TRUE (order[i] < 0 || order[i] >= numFxTypes) << "slot " << i;
        // orderAt(i) must agree with the array getOrder fills.
        EXPECT_EQ (rack.orderAt (i), order[i]);
    }
}

TEST (FxRack, AllEffectsOffPassesAudioBitExact)
{
    FxParams params;
    const auto input = testNoise (1000, 0.8f);
    FxRack rack;
    rack.prepare (48000.0f);
    auto left = input, right = testNoise (1000, 0.8f, 999u);
    const auto rightIn = right;
    runRack (rack, left, right, params.ctx);
    // memcmp compares bit patterns, so the bypass must leave even the sign of zeros and the exact
    // float values untouched.
    EXPECT_EQ (0, std::memcmp (left.data(), input.data(), input.size() * sizeof (float)));
    EXPECT_EQ (0, std::memcmp (right.data(), rightIn.data(), rightIn.size() * sizeof (float)));
}

TEST (FxRack, OrderDecidesTheResultOfNonCommutingEffects)
{
    // A +15 dB peak and a hard compressor: boosting before compressing ends much quieter than
    // compressing before boosting.
    FxParams params;
    params.set ("eq_on", 1).set ("eq_mid", 15).set ("eq_mid_freq", 1000);
    params.set ("cmp_on", 1).set ("cmp_amount", 1).set ("cmp_time", 0);
    // A 0.1-amplitude sine is -20 dB; measuring only the second half (12000 to 24000) leaves out
    // the compressor's attack.
    const auto input = testSine (24000, 1000.0f, 48000.0f, 0.1f);

    const auto eqFirst = runOrder (orderOf ({ eqType, compressorType }), params, input);
    const auto compressorFirst = runOrder (orderOf ({ compressorType, eqType }), params, input);
    const double eqFirstDb = toDb (rms (eqFirst, 12000, 24000) / rms (input, 12000, 24000));
    const double compressorFirstDb = toDb (rms (compressorFirst, 12000, 24000) / rms (input, 12000, 24000));
    EXPECT_NEAR (eqFirstDb, -8.25, 1.0);          // -5 dB in, 4:1 above -36 dB: -28.25 dB out
    EXPECT_NEAR (compressorFirstDb, 3.0, 1.0);    // -20 dB in: -32 dB, then +15 dB
}

TEST (FxRack, InvalidEntriesAreSkippedAndDuplicatesRunTwice)
{
    FxParams params;
    for (const char* on : onSwitches)
        params.set (on, 1);
    params.set ("eq_mid", 9).set ("eq_low", -6);
    const auto input = testNoise (4096, 0.5f);

    // Nothing valid in the order: every effect is on, yet nothing runs.
    EXPECT_EQ (runOrder (orderOf ({}), params, input), input);

    // Invalid ids around one EQ run exactly as the EQ alone.
    const auto eqOnce = runOrder (orderOf ({ eqType }), params, input);
    EXPECT_NE (eqOnce, input);
    // Invalid ids before and after the EQ, including -1 and values past the last type, must give
    // the same output as the EQ alone.
    EXPECT_EQ (runOrder (orderOf ({ -1, 12, eqType, 15, 40 }), params, input), eqOnce);

    // A duplicate runs the one EQ (with its one state) twice per step.
    FxRack twice;
    twice.prepare (48000.0f);
    const auto single = orderOf ({ eqType });
    twice.setOrder (single.data());
    auto left = input, right = input;
    // Two process calls on the same rack for each 64-sample step reproduce what an order holding
    // the EQ twice gives, showing that both entries share one EQ state.
    for (int offset = 0; offset < (int) left.size(); offset += 64)
    {
        twice.process (left.data() + offset, right.data() + offset, 64, params.ctx);
        twice.process (left.data() + offset, right.data() + offset, 64, params.ctx);
    }
    EXPECT_EQ (runOrder (orderOf ({ eqType, eqType }), params, input), left);
}

TEST (FxRack, SwitchedOffFractureForgetsItsSlice)
{
    FxParams params;
    FxRack rack;
    rack.prepare (48000.0f);
    // The fracture is forced active while its switch is still off in the default parameters; a
    // single process call must clear it.
    rack.fracture.active = true;
    float left[64] {}, right[64] {};
    rack.process (left, right, 64, params.ctx);
    EXPECT_FALSE (rack.fracture.active);
}

TEST (FxRack, TempoSyncedLengthsNeverUseLessThanTwentyBpm)
{
    FxParams params;
    params.ctx.tempo = 20.0f;
    // At 20 BPM a bar is 4 beats of 3 s, which is 12 s or 576000 samples at 48 kHz. Any lower
    // tempo, including 0, negative and NaN values, must give the same length.
    const float atFloor = params.ctx.samplesPerBar();
    EXPECT_FLOAT_EQ (atFloor, 48000.0f * 12.0f);
    for (float tempo : { 19.99f, 5.0f, 0.0f, -120.0f, std::numeric_limits<float>::quiet_NaN() })
    {
        params.ctx.tempo = tempo;
        EXPECT_EQ (params.ctx.samplesPerBar(), atFloor) << "tempo " << tempo;
    }
    params.ctx.tempo = 120.0f;
    EXPECT_FLOAT_EQ (params.ctx.samplesPerBar(), 96000.0f);
}

TEST (DelayLine, LengthsAreComputedInSinglePrecisionWithFourSamplesMargin)
{
    // 2.6 s is a hair short of 2.6 in single precision, so the long delay loses one sample.
    struct Case { float rate, seconds; int expected; };
    // Example: 48000 * 0.2 = 9600, plus 4 samples of margin is 9604; 44100 * 0.21 = 9261, plus 4
    // is 9265.
    const Case cases[] {
        { 48000.0f, 0.2f, 9604 },  { 48000.0f, 0.02f, 964 },  { 48000.0f, 0.21f, 10084 }, { 48000.0f, 0.1f, 4804 },
        { 48000.0f, 2.6f, 124803 }, { 44100.0f, 0.2f, 8824 }, { 44100.0f, 0.02f, 886 },  { 44100.0f, 0.21f, 9265 },
        { 44100.0f, 0.1f, 4414 },  { 44100.0f, 2.6f, 114663 },
    };
    for (const auto& c : cases)
    {
        DelayLine line;
        line.prepare (c.rate, c.seconds);
        EXPECT_EQ (line.length(), c.expected) << c.rate << " Hz, " << c.seconds << " s";
        EXPECT_EQ (line.writeIndex, 0);
    }

    FxRack rack;
    for (float rate : { 48000.0f, 44100.0f })
    {
        rack.prepare (rate);
        // Each resonator line is sized like the 0.1 s case: 4804 samples at 48 kHz and 4414 at
        // 44.1 kHz.
        for (const auto& line : rack.resonator.lines)
            EXPECT_EQ (line.length(), rate == 48000.0f ? 4804 : 4414);
    }
}

TEST (DelayLine, ReadsInterpolatedSamplesBehindTheWritePosition)
{
    DelayLine line;
    // 1000 * 0.006 = 6 samples, plus 4 samples of margin.
    line.prepare (1000.0f, 0.006f);   // 10 samples
    for (int i = 1; i <= 14; ++i)     // wraps once
        line.write ((float) i);
    // read(d) gives the sample written d - 1 writes ago, so read(1) is the latest write (14) and
    // read(10) is 5, the oldest after the wrap. Fractional delays interpolate linearly between
    // neighbours, so read(2.5) is 12.5.
    EXPECT_FLOAT_EQ (line.read (1.0f), 14.0f);
    EXPECT_FLOAT_EQ (line.read (3.0f), 12.0f);
    EXPECT_FLOAT_EQ (line.read (2.5f), 12.5f);
    EXPECT_FLOAT_EQ (line.read (10.0f), 5.0f);
    EXPECT_FLOAT_EQ (line.read (9.5f), 5.5f);

    DelayLine unprepared;
    // A line that was never prepared reads as silence.
    EXPECT_EQ (unprepared.read (3.0f), 0.0f);
}

TEST (FxRack, ResetSilencesLinesButKeepsTuningWhilePrepareForgetsIt)
{
    FxParams params;
    params.set ("res_on", 1).set ("res_mix", 1).set ("res_decay", 1).hold ({ 57 });
    FxRack rack;
    rack.prepare (48000.0f);
    auto left = testNoise (4800, 1.0f), right = left;
    runRack (rack, left, right, params.ctx);
    // Holding note 57 tunes the first resonator line to a nonzero length.
    const float tuned = rack.resonator.lengths[0];
    ASSERT_GT (tuned, 0.0f);

    // Only the loop filters' last values survive a reset, so what comes out of silence is a
    // faint remainder instead of the ring.
    const double ringing = rms (left, 2400, 4800);
    rack.reset();
    EXPECT_EQ (rack.resonator.lengths[0], tuned);
    std::vector<float> silence (4800, 0.0f), silenceRight (silence);
    // hold({}) releases every note, so the rack hears only silence.
    runRack (rack, silence, silenceRight, params.hold ({}).ctx);
    EXPECT_LT (rms (silence, 0, 4800), 0.05 * ringing);

    // Unlike reset(), prepare() clears the tuned lengths back to 0.
    rack.prepare (48000.0f);
    for (float length : rack.resonator.lengths)
        EXPECT_EQ (length, 0.0f);
}
