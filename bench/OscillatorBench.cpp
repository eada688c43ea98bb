#include "core/ParameterChoices.h"
#include "core/dsp/Oscillator.h"
#include "core/wavetable/WavetableBank.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int step = controlBlock;

// One oscillator of one voice rendered in control blocks, as a voice does. Reports the time per
// unison voice per sample.
void renderSteps (benchmark::State& state, OscillatorParams p)
{
    const auto bank = sv::sharedFactoryBank();
    p.table = bank->tablePtr (1);
    p.position = 0.6f;
    p.level = 0.5f;
    p.unison = (int) state.range (0);
    p.detune = 0.3f;
    p.width = 0.8f;
    float source[step];
    for (int i = 0; i < step; ++i)
        source[i] = (float) i / step - 0.5f;
    for (int slot = 0; slot < 2; ++slot)
        if (warpSourceOf (p.warpMode[slot]) >= 0)
            p.warpSource[slot] = source;

    double phases[maxUnison] {};
    float left[step] {}, right[step] {}, mono[step];
    int64_t voiceSamples = 0;
    for (auto _ : state)
    {
        renderOscillator (phases, p, 220.0f, 48000.0f, left, right, mono, step);
        benchmark::DoNotOptimize (left);
        benchmark::DoNotOptimize (mono);
        voiceSamples += (int64_t) p.unison * step;
    }
    state.counters["per_voice_sample"] = benchmark::Counter ((double) voiceSamples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_OscillatorPlain (benchmark::State& state)
{
    renderSteps (state, OscillatorParams {});
}

void BM_OscillatorTwoWarps (benchmark::State& state)
{
    OscillatorParams p;
    p.warpMode[0] = warpBendPlus;
    p.warpAmount[0] = 0.4f;
    p.warpMode[1] = warpRmSub;
    p.warpAmount[1] = 0.5f;
    renderSteps (state, p);
}

void BM_OscillatorFmAndFold (benchmark::State& state)
{
    OscillatorParams p;
    p.warpMode[0] = warpFmA;
    p.warpAmount[0] = 0.3f;
    p.warpMode[1] = warpFold;
    p.warpAmount[1] = 0.5f;
    renderSteps (state, p);
}

BENCHMARK (BM_OscillatorPlain)->Arg (1)->Arg (maxUnison);
BENCHMARK (BM_OscillatorTwoWarps)->Arg (maxUnison);
BENCHMARK (BM_OscillatorFmAndFold)->Arg (maxUnison);
} // namespace
