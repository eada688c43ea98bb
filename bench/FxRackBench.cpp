#include "core/ParameterChoices.h"
#include "core/Parameters.h"
#include "core/effects/FxRack.h"
#include "tests/support/EffectHarness.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace
{
// The whole rack with all twelve effects on, per second of stereo audio at 48 kHz.
void BM_FxRackAllOn (benchmark::State& state)
{
    constexpr float rate = 48000.0f;
    constexpr int seconds = 1, n = (int) rate * seconds;

    fxtest::FxParams params (rate);
    for (int type = 0; type < numFxTypes; ++type)
        params.switchOn ((FxType) type);
    params.set ("cmp_mode", (float) CompressorMode::multiband);   // the three-band mode costs more
    params.hold ({ 60, 64, 67 });
    FxContext& ctx = params.ctx;
    ctx.playing = true;

    FxRack rack;
    rack.prepare (rate);
    std::vector<float> noiseLeft ((size_t) n), noiseRight ((size_t) n);
    uint32_t seed = 1;
    for (int i = 0; i < n; ++i)
    {
        seed = seed * 1664525u + 1013904223u;
        noiseLeft[(size_t) i] = noiseRight[(size_t) (n - 1 - i)] = 0.5f * ((float) (seed >> 8) / 8388608.0f - 1.0f);
    }

    std::vector<float> left ((size_t) n), right ((size_t) n);
    for (auto _ : state)
    {
        // Fresh input every pass, so the level does not drift through repeated processing.
        std::copy (noiseLeft.begin(), noiseLeft.end(), left.begin());
        std::copy (noiseRight.begin(), noiseRight.end(), right.begin());
        for (int offset = 0; offset < n; offset += effectStep)
        {
            ctx.ppq = offset / rate * 2.0;
            rack.process (left.data() + offset, right.data() + offset, effectStep, ctx);
        }
        benchmark::DoNotOptimize (left.data());
    }
    state.counters["realtime_factor"] = benchmark::Counter ((double) seconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK (BM_FxRackAllOn)->Unit (benchmark::kMillisecond);
} // namespace
