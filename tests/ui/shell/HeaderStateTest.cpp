/*
 * Tests ui::HeaderState's glitch logic: glitchStarts decides from the output peak and one random
 * draw whether a glitch begins, and step advances the clock, draws a glitch's length and amount
 * when one starts, then counts it down without drawing. The tests replay the state's own
 * juce::Random seed to predict each draw.
 */
#include "ui/shell/HeaderState.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
TEST (HeaderGlitch, ChanceIsOnePointTwoPercentAtSilenceAndSixPointTwoAtFullLevel)
{
    struct Case
    {
        // The output level and the random draw in [0, 1) that glitchStarts compares against the
        // level's chance.
        float peak, draw;
        bool starts;
    };
    // The chance is 0.012 + 0.05 x peak, and a draw equal to it does not start a glitch: peak 0.5
    // gives 0.037. A NaN peak counts as silence.
    const Case cases[] = {
        { 0.0f, 0.0119f, true },  { 0.0f, 0.0121f, false }, { 0.0f, 0.012f, false },
        { 1.0f, 0.0619f, true },  { 1.0f, 0.0621f, false }, { 0.5f, 0.0369f, true },
        { 0.5f, 0.0371f, false }, { std::numeric_limits<float>::quiet_NaN(), 0.0119f, true },
        { std::numeric_limits<float>::quiet_NaN(), 0.0121f, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ui::HeaderState::glitchStarts (c.peak, c.draw), c.starts) << c.peak << " " << c.draw;
}

TEST (HeaderGlitch, StepsDrawTheGlitchLengthAndAmountThenCountDown)
{
    // Find a seed whose first draw starts a glitch at silence, and replay its draws.
    ui::HeaderState state;
    int seed = 0;
    for (;; ++seed)
    {
        juce::Random probe (seed);
        if (probe.nextFloat() < 0.012f)
            break;
    }
    state.random.setSeed (seed);
    juce::Random replay (seed);
    replay.nextFloat();
    // Replays step's draws in order: the start float, then a length of 2 + nextInt (4), so 2 to 5
    // ticks, then the amount.
    const int length = 2 + replay.nextInt (4);
    const float amount = replay.nextFloat();

    state.step (0.0f);
    EXPECT_EQ (state.glitchTicks, length);
    EXPECT_EQ (state.glitchAmount, amount);
    EXPECT_GE (length, 2);
    EXPECT_LE (length, 5);
    // While it runs no draw happens; it shrinks by one per tick.
    for (int left = length - 1; left >= 0; --left)
    {
        state.step (1.0f);
        EXPECT_EQ (state.glitchTicks, left);
    }
    // Each step adds 1/30 s: the starting step plus length countdown steps.
    EXPECT_NEAR (state.time, (length + 1) / 30.0, 1e-9);
}

TEST (HeaderGlitch, LouderOutputGlitchesMoreOften)
{
    const auto startsIn = [] (float peak)
    {
        ui::HeaderState state;
        state.random.setSeed (1234);
        int starts = 0;
        for (int tick = 0; tick < 20000; ++tick)
        {
            const bool was = state.isGlitching();
            state.step (peak);
            starts += (! was && state.isGlitching()) ? 1 : 0;
        }
        return starts;
    };
    const int quiet = startsIn (0.0f), loud = startsIn (1.0f);
    // Ticks free to start a glitch: about 1 / (1 + chance x mean length 3.5) of them.
    EXPECT_NEAR (quiet, 20000 * 0.012 / (1 + 0.012 * 3.5), 60);
    EXPECT_NEAR (loud, 20000 * 0.062 / (1 + 0.062 * 3.5), 120);
}
} // namespace
