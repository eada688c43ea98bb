#include "core/ModSource.h"
#include "core/SynthEngine.h"

#include <benchmark/benchmark.h>

#include <vector>

// The engine with notes playing: realtime factor (seconds of audio per CPU second) of a typical
// patch with all sixteen voices busy.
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
} // namespace
