#include "bench/AlternatingTimer.h"
#include "core/FxTypes.h"
#include "core/ModSource.h"
#include "core/ParameterChoices.h"
#include "core/dsp/Oscillator.h"
#include "core/dsp/VoiceFilter.h"
#include "core/engine/SynthEngine.h"
#include "tests/support/EngineSetup.h"

#include <benchmark/benchmark.h>

#include <vector>

// The engine's realtime factor (seconds of audio rendered per CPU second) with all sixteen voices
// busy: the init sound, a typical patch, and the worst case the instrument allows; and what a note
// costs beyond its oscillator. This file uses only the engine's public calls (and
// bench/AlternatingTimer.h), so that bench/compare-engines.sh can build it unchanged against an
// older revision's core and measure both engines in one run.
namespace
{
constexpr int blockSize = 256;
constexpr double sampleRate = 48000.0;

using enginetest::route;
using enginetest::setParam;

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
    state.counters["voices"] = engine.countActiveVoices();
}

// Two oscillators with unison 7, one ladder filter, env2 on the cutoff, two LFOs on position and pan.
void BM_TypicalPatch16Notes (benchmark::State& state)
{
    SynthEngine engine;
    setParam (engine, "osc_a_unison", 7.0f);
    setParam (engine, "osc_a_table", (float) OscTable::harmonicSweep);
    setParam (engine, "osc_b_on", 1.0f);
    setParam (engine, "osc_b_unison", 7.0f);
    setParam (engine, "osc_b_table", (float) OscTable::pulse);
    setParam (engine, "osc_b_semi", 7.0f);
    setParam (engine, "flt_type", (float) VoiceFilter::ladder24);
    setParam (engine, "flt_cutoff", 1200.0f);
    setParam (engine, "flt_reso", 0.4f);
    setParam (engine, "env2_sustain", 0.3f);
    route (engine, 1, modEnv2, "flt_cutoff", 0.4f);
    route (engine, 2, modLfo1, "osc_a_pos", 0.5f);
    route (engine, 3, modLfo2, "osc_b_pan", 0.3f);
    engine.prepare (sampleRate);
    for (int i = 0; i < SynthEngine::numVoices; ++i)
        engine.noteOn (36 + 3 * i, 0.8f);
    renderBlocks (state, engine);
}
BENCHMARK (BM_TypicalPatch16Notes);

// The init sound with all sixteen voices: the per-voice overhead of matrix, LFOs and envelopes.
void BM_InitPatch16Notes (benchmark::State& state)
{
    SynthEngine engine;
    engine.prepare (sampleRate);
    for (int i = 0; i < SynthEngine::numVoices; ++i)
        engine.noteOn (40 + 2 * i, 0.8f);
    renderBlocks (state, engine);
}
BENCHMARK (BM_InitPatch16Notes);

// Sixteen voices x three oscillators x sixteen unison voices with two warps each, both filters in
// series, sub and noise, and all twelve effects on; notes from 36 up in minor thirds, or (the
// second) the top two octaves from 84, where warped oscillators run at a higher internal rate.
void worstCase (benchmark::State& state, int firstNote, int spacing)
{
    SynthEngine engine;
    for (const char* osc : { "osc_a_", "osc_b_", "osc_c_" })
    {
        const juce::String prefix (osc);
        setParam (engine, (prefix + "on").toRawUTF8(), 1.0f);
        setParam (engine, (prefix + "unison").toRawUTF8(), 16.0f);
        setParam (engine, (prefix + "table").toRawUTF8(), (float) OscTable::harmonicSweep);
        setParam (engine, (prefix + "warp1").toRawUTF8(), (float) warpFold);
        setParam (engine, (prefix + "warp1_amt").toRawUTF8(), 0.5f);
        setParam (engine, (prefix + "warp2").toRawUTF8(), (float) warpFmA);
        setParam (engine, (prefix + "warp2_amt").toRawUTF8(), 0.3f);
        setParam (engine, (prefix + "route").toRawUTF8(), (float) SourceRoute::both);
    }
    setParam (engine, "sub_on", 1.0f);
    setParam (engine, "noise_on", 1.0f);
    setParam (engine, "flt_type", (float) VoiceFilter::ladder24);
    setParam (engine, "flt_drive", 0.5f);
    setParam (engine, "flt2_on", 1.0f);
    setParam (engine, "flt2_type", (float) VoiceFilter::formant);
    for (int type = 0; type < numFxTypes; ++type)
        engine.setParam (ParamIndex::fxFirst + fxFirstParamOffset (type), 1.0f);
    setParam (engine, "cmp_mode", (float) CompressorMode::multiband);
    route (engine, 1, modEnv2, "flt_cutoff", 0.4f);
    route (engine, 2, modLfo1, "osc_a_pos", 0.5f);
    route (engine, 3, modLfo2, "dly_mix", 0.2f);
    engine.prepare (sampleRate);
    for (int i = 0; i < SynthEngine::numVoices; ++i)
        engine.noteOn (firstNote + spacing * i, 0.8f);
    renderBlocks (state, engine);
}

void BM_WorstCase (benchmark::State& state) { worstCase (state, 36, 3); }
BENCHMARK (BM_WorstCase)->Unit (benchmark::kMillisecond);

void BM_WorstCaseTopNotes (benchmark::State& state) { worstCase (state, 84, 1); }
BENCHMARK (BM_WorstCaseTopNotes)->Unit (benchmark::kMillisecond);

// What one note costs per sample beyond its oscillator: the init sound (one oscillator at unison 1,
// filter 1 on) with the oscillator switched off, sixteen notes against none, timed in alternating
// batches on this thread's processor clock. What remains is the voice's own work: matrix, LFOs,
// envelopes, glide, buses, the filter and the amplitude sum.
void BM_NoteFixedCost (benchmark::State& state)
{
    SynthEngine busy, idle;
    for (auto* engine : { &busy, &idle })
    {
        setParam (*engine, "osc_a_on", 0.0f);
        engine->prepare (sampleRate);
    }
    for (int i = 0; i < SynthEngine::numVoices; ++i)
        busy.noteOn (40 + 2 * i, 0.8f);

    std::vector<float> left (blockSize), right (blockSize);
    AlternatingTimer timer;
    for (auto _ : state)
    {
        timer.run (20, [&] { busy.render (left.data(), right.data(), blockSize); },
                   [&] { idle.render (left.data(), right.data(), blockSize); });
        benchmark::DoNotOptimize (left.data());
    }
    const double noteSamples = (double) timer.calls * blockSize * SynthEngine::numVoices;
    state.counters["ns_per_note_sample"] = (timer.first - timer.second) * 1.0e9 / noteSamples;
    state.counters["voices"] = busy.countActiveVoices();
}
BENCHMARK (BM_NoteFixedCost);
} // namespace

