#pragma once

#include "tests/support/AllocationCounter.h"
#include "tests/support/EffectHarness.h"

#include <gtest/gtest.h>

#include <cstdint>

// Checks every effect must pass, written once for the per-effect tests and the typed test.
namespace fxtest
{
// One effect prepared at 48 kHz with the table's parameter defaults; fixtures add their settings.
template <typename Effect>
struct EffectFixture : ::testing::Test
{
    static constexpr float rate = 48000.0f;
    FxParams context { rate };
    Effect fx;

    void SetUp() override { fx.prepare (rate); }
};

// Allocations made by 3000 steps of effectStep samples through the effect.
template <typename Effect>
size_t allocationsWhileProcessing (Effect& effect, const FxContext& ctx)
{
    auto left = testNoise (effectStep, 0.5f), right = left;
    const auto before = allocationsOnThisThread();
    for (int i = 0; i < 3000; ++i)
        effect.process (left.data(), right.data(), effectStep, ctx);
    return allocationsOnThisThread() - before;
}

// Runs noise through the effect in odd steps and checks both outputs stay finite and below `limit`.
template <typename Effect>
void expectFiniteAndBounded (Effect& effect, FxContext& ctx, int samples, uint32_t rightSeed, float limit)
{
    auto left = testNoise (samples, 1.0f), right = testNoise (samples, 1.0f, rightSeed);
    run (effect, ctx, left, right, oddSteps());
    EXPECT_TRUE (allFinite (left) && allFinite (right));
    EXPECT_LT (peak (left), limit);
    EXPECT_LT (peak (right), limit);
}
} // namespace fxtest
