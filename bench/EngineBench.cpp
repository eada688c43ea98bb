#include "core/SynthEngine.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int blockSize = 256;
constexpr double sampleRate = 48000.0;

// Reports the realtime factor: seconds of audio rendered per second of CPU.
void renderBlocks (benchmark::State& state, SynthEngine& engine)
{
    std::vector<float> left (blockSize), right (blockSize);
    int64_t samples = 0;
    for (auto _ : state)
    {
        engine.render (left.data(), right.data(), blockSize);
        benchmark::DoNotOptimize (left.data());
        samples += blockSize;
    }
    state.counters["realtime_factor"] = benchmark::Counter ((double) samples / sampleRate, benchmark::Counter::kIsRate);
}

void BM_InitPatch (benchmark::State& state)
{
    SynthEngine engine;
    engine.prepare (sampleRate);
    engine.noteOn (60, 0.8f);
    renderBlocks (state, engine);
}
BENCHMARK (BM_InitPatch);
} // namespace

BENCHMARK_MAIN();
