#include "core/Parameters.h"
#include "core/effects/DelayEffect.h"
#include "core/effects/DistortionEffect.h"
#include "core/effects/FractureEffect.h"
#include "core/effects/ReverbEffect.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr float effectRate = 48000.0f;

// The default values of the effect parameters, with overrides.
struct EffectValues
{
    float values[ParamIndex::fxCount] {};
    FxContext ctx;

    explicit EffectValues (std::initializer_list<std::pair<const char*, float>> overrides = {})
    {
        const auto& table = parameterTable();
        for (int i = 0; i < ParamIndex::fxCount; ++i)
            values[i] = table[(size_t) (ParamIndex::fxFirst + i)].defaultValue;
        for (const auto& [id, value] : overrides)
            values[parameterIndexOf (id) - ParamIndex::fxFirst] = value;
        ctx.values = values;
        ctx.sampleRate = effectRate;
    }
};

// Runs one effect over noise in 64-sample steps. realtime_factor is seconds of stereo audio per
// second of CPU; its inverse is the cost of one second of audio.
template <typename Effect>
void runEffect (benchmark::State& state, const EffectValues& params)
{
    Effect effect;
    effect.prepare (effectRate);
    std::vector<float> left (64), right (64);
    uint32_t seed = 1;
    int64_t samples = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < 64; ++i)
        {
            seed = seed * 1664525u + 1013904223u;
            left[(size_t) i] = (float) (int32_t) seed * 2.0e-10f;
            right[(size_t) i] = -left[(size_t) i];
        }
        effect.process (left.data(), right.data(), 64, params.ctx);
        benchmark::DoNotOptimize (left.data());
        samples += 64;
    }
    state.counters["realtime_factor"] = benchmark::Counter ((double) samples / effectRate, benchmark::Counter::kIsRate);
}

void BM_DistortionSoft (benchmark::State& state) { runEffect<DistortionEffect> (state, EffectValues { { "dist_mode", 0.0f } }); }
void BM_DistortionTube (benchmark::State& state) { runEffect<DistortionEffect> (state, EffectValues { { "dist_mode", 3.0f } }); }
void BM_DistortionCrush (benchmark::State& state) { runEffect<DistortionEffect> (state, EffectValues { { "dist_mode", 4.0f } }); }
void BM_Fracture (benchmark::State& state) { runEffect<FractureEffect> (state, EffectValues { { "frc_chance", 1.0f } }); }
void BM_Delay (benchmark::State& state) { runEffect<DelayEffect> (state, EffectValues { { "dly_feedback", 0.8f } }); }
void BM_Reverb (benchmark::State& state) { runEffect<ReverbEffect> (state, EffectValues { { "rev_mix", 0.5f } }); }
BENCHMARK (BM_DistortionSoft);
BENCHMARK (BM_DistortionTube);
BENCHMARK (BM_DistortionCrush);
BENCHMARK (BM_Fracture);
BENCHMARK (BM_Delay);
BENCHMARK (BM_Reverb);
} // namespace
