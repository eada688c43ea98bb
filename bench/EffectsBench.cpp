#include "core/ParameterChoices.h"
#include "core/effects/DelayEffect.h"
#include "core/effects/DistortionEffect.h"
#include "core/effects/FractureEffect.h"
#include "core/effects/ReverbEffect.h"
#include "tests/support/EffectHarness.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr float effectRate = 48000.0f;

using fxtest::FxParams;

// Runs one effect over noise in steps of effectStep samples. realtime_factor is seconds of stereo audio per
// second of CPU; its inverse is the cost of one second of audio.
template <typename Effect>
void runEffect (benchmark::State& state, const FxParams& params)
{
    Effect effect;
    effect.prepare (effectRate);
    std::vector<float> left (effectStep), right (effectStep);
    uint32_t seed = 1;
    int64_t samples = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < effectStep; ++i)
        {
            seed = seed * 1664525u + 1013904223u;
            left[(size_t) i] = (float) (int32_t) seed * 2.0e-10f;
            right[(size_t) i] = -left[(size_t) i];
        }
        effect.process (left.data(), right.data(), effectStep, params.ctx);
        benchmark::DoNotOptimize (left.data());
        samples += effectStep;
    }
    state.counters["realtime_factor"] = benchmark::Counter ((double) samples / effectRate, benchmark::Counter::kIsRate);
}

void BM_DistortionSoft (benchmark::State& state) { runEffect<DistortionEffect> (state, FxParams (effectRate).set ("dist_mode", (float) DistortionMode::soft)); }
void BM_DistortionTube (benchmark::State& state) { runEffect<DistortionEffect> (state, FxParams (effectRate).set ("dist_mode", (float) DistortionMode::tube)); }
void BM_DistortionCrush (benchmark::State& state) { runEffect<DistortionEffect> (state, FxParams (effectRate).set ("dist_mode", (float) DistortionMode::crush)); }
void BM_Fracture (benchmark::State& state) { runEffect<FractureEffect> (state, FxParams (effectRate).set ("frc_chance", 1.0f)); }
void BM_Delay (benchmark::State& state) { runEffect<DelayEffect> (state, FxParams (effectRate).set ("dly_feedback", 0.8f)); }
void BM_Reverb (benchmark::State& state) { runEffect<ReverbEffect> (state, FxParams (effectRate).set ("rev_mix", 0.5f)); }
BENCHMARK (BM_DistortionSoft);
BENCHMARK (BM_DistortionTube);
BENCHMARK (BM_DistortionCrush);
BENCHMARK (BM_Fracture);
BENCHMARK (BM_Delay);
BENCHMARK (BM_Reverb);
} // namespace
