#include "generator/Rand.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using sv::Rand;

TEST (Rand, MatchesThePublishedMersenneTwister)
{
    Rand r (5489u);
    std::uint32_t out = 0;
    for (int i = 0; i < 10000; ++i)
        out = r.next();
    EXPECT_EQ (out, 4123659995u);

    Rand one (1u);
    EXPECT_EQ (one.next(), 1791095845u);
    EXPECT_EQ (one.next(), 4282876139u);
    EXPECT_EQ (one.outputsUsed(), 2u);
}

TEST (Rand, SignedSeedIsUsedByItsBitPattern)
{
    const std::int32_t seed = -1;
    Rand a (static_cast<std::uint32_t> (seed));
    Rand b (4294967295u);
    for (int i = 0; i < 700; ++i)   // past the first regeneration of the state
        ASSERT_EQ (a.next(), b.next());
}

TEST (Rand, CanonicalTakesTwoOutputsSecondOneHigh)
{
    struct Case { std::uint32_t a, b; double expected; };
    const Case cases[] = {
        { 0u, 0u, 0.0 },
        { 0xFFFFFFFFu, 0xFFFFFFFFu, 1.0 - 0x1.0p-53 },   // never reaches 1
        { 0x800u, 0u, 0x1.0p-53 },                        // lowest bit from the first output's top
        { 0x7FFu, 0u, 0.0 },                              // the first output's low 11 bits are dropped
        { 0u, 1u, 0x1.0p-32 },
        { 0u, 0x80000000u, 0.5 },
        { 0x80000000u, 0u, 0x1.0p-33 },                   // order matters
        { 0xFFFFFFFFu, 0u, (0x1.0p21 - 1.0) * 0x1.0p-53 },
    };
    for (const auto& c : cases)
    {
        auto r = Rand::scripted ({ c.a, c.b, 99u });
        EXPECT_EQ (r.canonical(), c.expected) << c.a << " " << c.b;
        EXPECT_EQ (r.outputsUsed(), 2u);
        EXPECT_EQ (r.next(), 99u);
    }

    auto u = Rand::scripted ({ 0u, 0x40000000u });
    EXPECT_EQ (u.uniform01(), 0.25);
    EXPECT_EQ (u.outputsUsed(), 2u);
}

TEST (Rand, RangeScalesOneCanonicalAndAllowsReversedBounds)
{
    auto r = Rand::scripted ({ 0u, 0x40000000u, 0u, 0x40000000u, 0u, 0u });
    EXPECT_EQ (r.range (2.0, 6.0), 3.0);
    EXPECT_EQ (r.range (6.0, 2.0), 5.0);
    EXPECT_EQ (r.range (6.0, 2.0), 6.0);   // c = 0 gives lo: (hi, lo]
    EXPECT_EQ (r.outputsUsed(), 6u);
}

TEST (Rand, IndexIsMultiplyShiftWithRejection)
{
    struct Case { std::uint64_t n; std::vector<std::uint32_t> outputs; std::uint64_t expected; std::uint64_t used; };
    const Case cases[] = {
        { 1, { 12345u }, 0, 1 },                          // still consumes one output
        { 3, { 1u }, 0, 1 },
        { 3, { 0x55555555u }, 0, 1 },
        { 3, { 0x55555556u }, 1, 1 },                     // low part 2 is below n but not below the threshold 1
        { 3, { 0xFFFFFFFFu }, 2, 1 },
        { 3, { 0u, 0xFFFFFFFFu }, 2, 2 },                 // 0 is the only rejected output for n = 3
        { 6, { 0xAAAAAAABu, 0xFFFFFFFFu }, 5, 2 },        // low part 2 < threshold 4: rejected
        { 6, { 0xAAAAAAAAu }, 3, 1 },
        { 0x100000000ull, { 7u }, 7, 1 },                 // the full 32-bit range keeps every output
        { 0x100000001ull, { 1u, 0u }, 1, 2 },             // wider ranges take two outputs per value
        { 0x100000001ull, { 0xFFFFFFFFu, 0xFFFFFFFFu }, 0x100000000ull, 2 },
        { 0xFFFFFFFFFFFFFFFFull, { 0u, 0u, 0x80000000u, 5u }, 0x8000000000000004ull, 4 },   // 0 rejected
    };
    for (const auto& c : cases)
    {
        auto r = Rand::scripted (c.outputs);
        EXPECT_EQ (r.index (c.n), c.expected) << "n " << c.n;
        EXPECT_EQ (r.outputsUsed(), c.used) << "n " << c.n;
    }
}

TEST (Rand, BetweenIsInclusive)
{
    auto r = Rand::scripted ({ 0xFFFFFFFFu, 0u, 123u, 9u, 1u, 2u });
    EXPECT_EQ (r.between (-2, 2), 2);
    EXPECT_EQ (r.between (-2, 2), -2);   // output 0 is rejected for a span of 5, then 123 gives 0
    EXPECT_EQ (r.between (5, 5), 5);
    EXPECT_EQ (r.outputsUsed(), 4u);

    // The whole 64-bit span wraps to 0: one 64-bit value of two outputs is added to lo.
    const auto lo = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ (r.between (lo, std::numeric_limits<std::int64_t>::max()), lo + 0x100000002ll);
    EXPECT_EQ (r.outputsUsed(), 6u);
}

TEST (Rand, ScriptedOutputsContinueWithTheDefaultEngine)
{
    auto r = Rand::scripted ({ 42u });
    Rand reference (5489u);
    EXPECT_EQ (r.next(), 42u);
    EXPECT_EQ (r.next(), reference.next());
}
