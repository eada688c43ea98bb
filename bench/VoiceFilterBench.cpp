#include "core/ParameterChoices.h"
#include "core/dsp/VoiceFilter.h"

#include <benchmark/benchmark.h>

namespace
{
// One stereo filter: coefficients once per control block, then both channels per sample, as a voice
// runs it. Reports the time per stereo sample.
void BM_VoiceFilter (benchmark::State& state)
{
    const int type = (int) state.range (0);
    const float drive = state.range (1) != 0 ? 0.5f : 0.0f;
    VoiceFilter f;
    f.prepare (48000.0);
    float left[controlBlock], right[controlBlock];
    for (int i = 0; i < controlBlock; ++i)
        left[i] = right[i] = (float) (i % 5) * 0.2f - 0.4f;
    float cutoff = 800.0f;
    int64_t samples = 0;
    for (auto _ : state)
    {
        cutoff = cutoff > 5000.0f ? 800.0f : cutoff * 1.01f;
        f.setCoefficients (type, cutoff, 0.6f, drive, 48000.0f);
        for (int i = 0; i < controlBlock; ++i)
        {
            left[i] = f.process (0, left[i]) * 0.5f + 0.1f;
            right[i] = f.process (1, right[i]) * 0.5f - 0.1f;
        }
        benchmark::DoNotOptimize (left);
        benchmark::DoNotOptimize (right);
        samples += controlBlock;
    }
    state.counters["per_sample"] = benchmark::Counter ((double) samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK (BM_VoiceFilter)->ArgNames ({ "type", "drive" })->ArgsProduct ({ { 0, 1, 2, 3, 4, 5, 6, 7 }, { 0, 1 } });
} // namespace
