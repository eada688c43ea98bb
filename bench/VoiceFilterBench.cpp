#include "core/ParameterChoices.h"
#include "core/dsp/VoiceFilter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace
{
// What the voices run: every voice with the filter on gets its coefficients once per control block,
// then one call filters all of them, side by side in SIMD lanes (the comb, whose delay lines are
// each voice's own, one voice after another). voices: how many share the call. Reports the time
// per stereo sample of one voice.
void BM_VoiceFilter (benchmark::State& state)
{
    const int type = (int) state.range (0);
    const float drive = state.range (1) != 0 ? 0.5f : 0.0f;
    const int voices = (int) state.range (2);

    std::vector<VoiceFilter> filters ((size_t) voices);
    std::vector<std::vector<float>> buffers ((size_t) (2 * voices), std::vector<float> ((size_t) controlBlock));
    std::vector<VoiceFilter*> filterPointers;
    std::vector<float*> left, right;
    std::vector<float> mix ((size_t) voices, 1.0f);
    for (int v = 0; v < voices; ++v)
    {
        filters[(size_t) v].prepare (48000.0);
        filterPointers.push_back (&filters[(size_t) v]);
        left.push_back (buffers[(size_t) (2 * v)].data());
        right.push_back (buffers[(size_t) (2 * v + 1)].data());
    }

    // Each voice its own cutoff sweep (notes of a chord under one envelope amount) and its own
    // source step, copied in fresh every step as the voices' oscillators write their buses.
    std::vector<float> cutoff ((size_t) voices);
    std::vector<std::vector<float>> sources ((size_t) (2 * voices), std::vector<float> ((size_t) controlBlock));
    for (int v = 0; v < voices; ++v)
    {
        cutoff[(size_t) v] = 800.0f * (1.0f + 0.07f * (float) v);
        for (int i = 0; i < controlBlock; ++i)
        {
            sources[(size_t) (2 * v)][(size_t) i] = (float) ((i + v) % 5) * 0.2f - 0.4f;
            sources[(size_t) (2 * v + 1)][(size_t) i] = (float) ((i + 2 * v) % 7) * 0.1f - 0.3f;
        }
    }
    int64_t samples = 0;
    for (auto _ : state)
    {
        for (int v = 0; v < voices; ++v)
        {
            auto& c = cutoff[(size_t) v];
            c = c > 5000.0f ? 800.0f : c * 1.01f;
            filters[(size_t) v].setCoefficients (type, c, 0.6f, drive, 48000.0f);
            std::copy (sources[(size_t) (2 * v)].begin(), sources[(size_t) (2 * v)].end(), left[(size_t) v]);
            std::copy (sources[(size_t) (2 * v + 1)].begin(), sources[(size_t) (2 * v + 1)].end(), right[(size_t) v]);
        }
        VoiceFilter::processVoices (filterPointers.data(), left.data(), right.data(), mix.data(), voices, controlBlock);
        benchmark::DoNotOptimize (left[0][0]);
        benchmark::DoNotOptimize (right[(size_t) voices - 1][controlBlock - 1]);
        samples += (int64_t) controlBlock * voices;
    }
    state.counters["per_sample"] = benchmark::Counter ((double) samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK (BM_VoiceFilter)
    ->ArgNames ({ "type", "drive", "voices" })
    ->ArgsProduct ({ { 0, 1, 2, 3, 4, 5, 6, 7 }, { 0, 1 }, { 1, 8, 16 } });

// The single voice's own per-sample call, which nothing in a voice runs any more: kept beside the
// lanes to show in one run what running the voices side by side saves.
void BM_VoiceFilterScalarCall (benchmark::State& state)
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

BENCHMARK (BM_VoiceFilterScalarCall)->ArgNames ({ "type", "drive" })->ArgsProduct ({ { 0, 1, 2, 3, 4, 5, 6, 7 }, { 0, 1 } });
} // namespace
