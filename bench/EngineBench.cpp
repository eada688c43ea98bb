#include "core/FxTypes.h"
#include "core/ModSource.h"
#include "core/engine/SynthEngine.h"

#include <benchmark/benchmark.h>

#include <vector>

// The engine's realtime factor (seconds of audio rendered per CPU second) with all sixteen voices
// busy: the init sound, a typical patch, and the worst case the instrument allows.
namespace
{
constexpr int blockSize = 256;
constexpr double sampleRate = 48000.0;

int destinationChoice (const char* id)
{
    const auto& table = modDestinationTable();
    for (size_t i = 1; i < table.size(); ++i)
        if (table[i] == parameterIndexOf (id))
            return (int) i;
    return 0;
}

void set (SynthEngine& engine, const char* id, float value)
{
    engine.setParam (parameterIndexOf (id), value);
}

void route (SynthEngine& engine, int slot, int source, const char* destination, float amount)
{
    const int base = ParamIndex::modSlot1 + ParamIndex::modSlotStride * (slot - 1);
    engine.setParam (base + ParamIndex::modSrc, (float) source);
    engine.setParam (base + ParamIndex::modDst, (float) destinationChoice (destination));
    engine.setParam (base + ParamIndex::modAmt, amount);
}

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
    set (engine, "osc_a_unison", 7.0f);
    set (engine, "osc_a_table", 1.0f);
    set (engine, "osc_b_on", 1.0f);
    set (engine, "osc_b_unison", 7.0f);
    set (engine, "osc_b_table", 2.0f);
    set (engine, "osc_b_semi", 7.0f);
    set (engine, "flt_type", 4.0f);
    set (engine, "flt_cutoff", 1200.0f);
    set (engine, "flt_reso", 0.4f);
    set (engine, "env2_sustain", 0.3f);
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
// series, sub and noise, and all twelve effects on.
void BM_WorstCase (benchmark::State& state)
{
    SynthEngine engine;
    for (const char* osc : { "osc_a_", "osc_b_", "osc_c_" })
    {
        const juce::String prefix (osc);
        set (engine, (prefix + "on").toRawUTF8(), 1.0f);
        set (engine, (prefix + "unison").toRawUTF8(), 16.0f);
        set (engine, (prefix + "table").toRawUTF8(), 1.0f);
        set (engine, (prefix + "warp1").toRawUTF8(), 7.0f);   // fold
        set (engine, (prefix + "warp1_amt").toRawUTF8(), 0.5f);
        set (engine, (prefix + "warp2").toRawUTF8(), 9.0f);   // FM from A
        set (engine, (prefix + "warp2_amt").toRawUTF8(), 0.3f);
        set (engine, (prefix + "route").toRawUTF8(), 2.0f);   // both filters
    }
    set (engine, "sub_on", 1.0f);
    set (engine, "noise_on", 1.0f);
    set (engine, "flt_type", 4.0f);
    set (engine, "flt_drive", 0.5f);
    set (engine, "flt2_on", 1.0f);
    set (engine, "flt2_type", 7.0f);
    for (int type = 0; type < numFxTypes; ++type)
        engine.setParam (ParamIndex::fxFirst + fxFirstParamOffset (type), 1.0f);
    set (engine, "cmp_mode", 1.0f);
    route (engine, 1, modEnv2, "flt_cutoff", 0.4f);
    route (engine, 2, modLfo1, "osc_a_pos", 0.5f);
    route (engine, 3, modLfo2, "dly_mix", 0.2f);
    engine.prepare (sampleRate);
    for (int i = 0; i < SynthEngine::numVoices; ++i)
        engine.noteOn (36 + 3 * i, 0.8f);
    renderBlocks (state, engine);
}
BENCHMARK (BM_WorstCase)->Unit (benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
