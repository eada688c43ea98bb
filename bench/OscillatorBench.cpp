#include "bench/AlternatingTimer.h"
#include "bench/ReferenceOscillator.h"
#include "core/ParameterChoices.h"
#include "core/dsp/Oscillator.h"
#include "core/dsp/OscillatorKernel.h"
#include "core/wavetable/WavetableBank.h"

#include <benchmark/benchmark.h>

#include <cmath>

// The oscillator path as a voice runs it (16-sample steps, the per-voice setup kept between steps),
// in nanoseconds per oscillator-voice-sample, next to the reference loop in the same benchmark:
// the two are timed in alternating batches on this thread's processor clock, so both see the same
// machine, and "vs_reference" is ours divided by the reference.
namespace
{
constexpr int step = controlBlock;
constexpr float rate = 48000.0f;

struct Fixture
{
    std::shared_ptr<const sv::WavetableBank> bank = sv::sharedFactoryBank();
    OscillatorParams params;
    OscillatorSetup setup;
    double phases[maxUnison] {};
    float source[step];
    float left[step] {}, right[step] {}, mono[step] {};
    float frequency = 220.0f;

    Fixture (int unison, int mode1, float amount1, int mode2, float amount2)
    {
        params.table = bank->tablePtr (1);
        params.position = 0.6f;   // between two frames: both are read and blended
        params.level = 0.5f;
        params.unison = unison;
        params.detune = 0.3f;
        params.width = 0.8f;
        params.warpMode[0] = mode1;
        params.warpAmount[0] = amount1;
        params.warpMode[1] = mode2;
        params.warpAmount[1] = amount2;
        for (int i = 0; i < step; ++i)
            source[i] = std::sin (0.4f * (float) i);
        for (int slot = 0; slot < 2; ++slot)
            if (warpSourceOf (params.warpMode[slot]) >= 0)
                params.warpSource[slot] = source;
        for (int v = 0; v < maxUnison; ++v)
            phases[v] = 0.061 * v;
        run();
    }

    void run() { renderOscillator (setup, phases, params, frequency, rate, left, right, mono, step); }
};

// The reference renders the same voices (tables, levels, increments, gains) as the fixture.
struct Reference
{
    referenceosc::Voice voices[maxUnison];
    int count;
    float frameBlend;
    float left[step], right[step], mono[step];

    explicit Reference (const Fixture& f) : count (f.setup.unison), frameBlend (f.setup.frameBlend)
    {
        for (int v = 0; v < count; ++v)
        {
            const auto& ours = f.setup.voices[v];
            voices[v] = { (float) f.phases[v], (float) f.setup.increment[v], ours.frameA, ours.frameB, ours.gainLeft,
                          ours.gainRight };
        }
    }

    void run() { referenceosc::render (voices, count, frameBlend, left, right, mono); }
};

template <typename Ours>
void timeAgainstReference (benchmark::State& state, Fixture& fixture, Ours&& ours)
{
    Reference reference (fixture);
    AlternatingTimer timer;
    for (auto _ : state)
    {
        timer.run (200, ours, [&] { reference.run(); });
        benchmark::DoNotOptimize (fixture.left);
        benchmark::DoNotOptimize (reference.left);
    }
    const double voiceSamples = (double) timer.calls * fixture.setup.unison * step;
    state.counters["ns_per_voice_sample"] = timer.first * 1.0e9 / voiceSamples;
    state.counters["reference_ns"] = timer.second * 1.0e9 / voiceSamples;
    state.counters["vs_reference"] = timer.first / timer.second;
    state.SetLabel (osckernel::targetName());
}

void BM_Oscillator (benchmark::State& state)
{
    Fixture f ((int) state.range (0), warpNone, 0.0f, warpNone, 0.0f);
    timeAgainstReference (state, f, [&] { f.run(); });
}
BENCHMARK (BM_Oscillator)->ArgName ("unison")->Arg (1)->Arg (4)->Arg (16);

// Two warp slots, unison 16 (mode ids as in the warp choice list).
void BM_OscillatorWarps (benchmark::State& state)
{
    Fixture f (maxUnison, (int) state.range (0), 0.4f, (int) state.range (1), 0.5f);
    timeAgainstReference (state, f, [&] { f.run(); });
}
BENCHMARK (BM_OscillatorWarps)
    ->ArgNames ({ "warp1", "warp2" })
    ->Args ({ warpBendPlus, warpRmSub })
    ->Args ({ warpFmA, warpFold })
    ->Args ({ warpSync, warpMirror })
    ->Args ({ warpPwm, warpAsym })
    ->Args ({ warpQuantize, warpAmSub });

// Pitch moving every step (glide, bend or vibrato): increments and mip levels are recomputed each
// step, the detune ratios and pan gains are not.
void BM_OscillatorPitchMoving (benchmark::State& state)
{
    Fixture f ((int) state.range (0), warpNone, 0.0f, warpNone, 0.0f);
    float bend = 0.0f;
    timeAgainstReference (state, f, [&] {
        bend = bend > 1.0f ? 0.0f : bend + 0.01f;
        f.frequency = 220.0f + bend;
        f.run();
    });
}
BENCHMARK (BM_OscillatorPitchMoving)->ArgName ("unison")->Arg (16);

// Without a kept setup every step derives everything again: what a step costs when detune,
// width, pan or level move every step.
void BM_OscillatorFreshSetup (benchmark::State& state)
{
    Fixture f ((int) state.range (0), warpNone, 0.0f, warpNone, 0.0f);
    timeAgainstReference (state, f, [&] {
        renderOscillator (f.phases, f.params, f.frequency, rate, f.left, f.right, f.mono, step);
    });
}
BENCHMARK (BM_OscillatorFreshSetup)->ArgName ("unison")->Arg (1)->Arg (16);
} // namespace
