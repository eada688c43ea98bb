#pragma once

#include "tests/support/AllocationCounter.h"
#include "tests/support/EffectHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Helpers for driving one effect directly, the way the rack does.
namespace fxtest
{
// Runs the buffers through the effect in steps whose lengths cycle through `steps` (each 1..64),
// advancing the context's quarter-note position between steps as the engine does.
template <typename Effect>
void run (Effect& effect, FxContext& ctx, std::vector<float>& left, std::vector<float>& right,
          const std::vector<int>& steps = { 64 })
{
    const int total = (int) left.size();
    size_t s = 0;
    for (int offset = 0; offset < total;)
    {
        const int n = std::min (steps[s++ % steps.size()], total - offset);
        effect.process (left.data() + offset, right.data() + offset, n, ctx);
        ctx.ppq += (double) ctx.tempo * n / 60.0 / ctx.sampleRate;
        offset += n;
    }
}

// Odd step lengths, as the rack sees at the end of render blocks of any size.
inline const std::vector<int>& oddSteps()
{
    static const std::vector<int> steps { 1, 7, 64, 33, 13, 64, 59, 2 };
    return steps;
}

// The rates the engine may run at.
inline const std::vector<float>& sampleRates()
{
    static const std::vector<float> rates { 22050.0f, 44100.0f, 48000.0f, 88200.0f, 96000.0f, 192000.0f };
    return rates;
}

// Amplitude of the component at `frequency` over samples [from, from + count).
inline double toneAmplitude (const std::vector<float>& x, int from, int count, double frequency, double sampleRate)
{
    double re = 0.0, im = 0.0;
    for (int i = 0; i < count; ++i)
    {
        const double w = 2.0 * M_PI * frequency * (from + i) / sampleRate;
        re += x[(size_t) (from + i)] * std::cos (w);
        im += x[(size_t) (from + i)] * std::sin (w);
    }
    return 2.0 * std::sqrt (re * re + im * im) / count;
}

inline float peak (const std::vector<float>& x)
{
    float p = 0.0f;
    for (float v : x)
        p = std::max (p, std::abs (v));
    return p;
}

inline bool allFinite (const std::vector<float>& x)
{
    for (float v : x)
        if (! std::isfinite (v))
            return false;
    return true;
}
// Allocations made by 3000 steps of 64 samples through the effect (the rack's step size).
template <typename Effect>
size_t allocationsWhileProcessing (Effect& effect, const FxContext& ctx)
{
    auto left = testNoise (64, 0.5f), right = left;
    const auto before = allocationsOnThisThread();
    for (int i = 0; i < 3000; ++i)
        effect.process (left.data(), right.data(), 64, ctx);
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
