/*
 * Tests the engine's render loop and parameter plumbing. It checks that a render split into pieces
 * is sample-identical, the master gain glide, parameter clamping, LFO sync with and without a host
 * position, how far the position advances, and the live modulation output. It also tests
 * LfoTableHandoff, which passes custom LFO tables from one thread to another. renderPieces joins
 * the output of successive render calls, so different splits can be compared sample by sample.
 */
#include "core/engine/SynthEngine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace
{
struct Rendered
{
    std::vector<float> left, right;
};

Rendered renderPieces (SynthEngine& engine, std::initializer_list<int> pieces)
{
    Rendered out;
    for (int n : pieces)
    {
        std::vector<float> l ((size_t) n), r ((size_t) n);
        engine.render (l.data(), r.data(), n);
        out.left.insert (out.left.end(), l.begin(), l.end());
        out.right.insert (out.right.end(), r.begin(), r.end());
    }
    return out;
}

void preparePlaying (SynthEngine& engine)
{
    // Parameters are set before prepare and notes after it.
    engine.setParam (parameterIndexOf ("lfo1_rate"), 7.5f);
    engine.setParam (parameterIndexOf ("mod1_src"), 5.0f);   // LFO 1
    engine.setParam (parameterIndexOf ("mod1_dst"), 1.0f);   // osc A position
    engine.setParam (parameterIndexOf ("mod1_amt"), 0.5f);
    engine.prepare (48000.0);
    engine.noteOn (60, 0.8f);
    engine.noteOn (67, 0.5f);
}
} // namespace

TEST (EngineLoop, FirstXorshiftState)
{
    // Pins the first output from the seed; xorshiftNext also stores that value back into the
    // state.
    uint32_t state = xorshiftSeed;
    EXPECT_EQ (xorshiftNext (state), 0x510C4619u);
    EXPECT_EQ (state, 0x510C4619u);
}

TEST (EngineLoop, SplittingARenderChangesNothing)
{
    SynthEngine whole, split;
    preparePlaying (whole);
    preparePlaying (split);
    // Both engines render 1040 samples, split as 40 then 1000 and as 16, 16, 8 then 1000; every
    // sample must match exactly.
    const auto a = renderPieces (whole, { 40, 1000 });
    const auto b = renderPieces (split, { 16, 16, 8, 1000 });
    ASSERT_EQ (a.left.size(), b.left.size());
    for (size_t i = 0; i < a.left.size(); ++i)
    {
        ASSERT_EQ (a.left[i], b.left[i]) << i;
        ASSERT_EQ (a.right[i], b.right[i]) << i;
    }
    for (int k = 0; k < SynthEngine::numLfos; ++k)
        EXPECT_EQ (whole.lfoPhase[k], split.lfoPhase[k]);
}

TEST (EngineLoop, MasterGainStartsAtLevelAndGlidesIn5ms)
{
    SynthEngine engine;
    engine.prepare (48000.0);
    // -6 dB is about 0.501 as a linear gain, and the engine must start there with no glide.
    const float start = std::pow (10.0f, -6.0f / 20.0f);
    EXPECT_FLOAT_EQ (engine.masterGain, start);

    engine.setParam (ParamIndex::master, 0.0f);
    renderPieces (engine, { 240 });   // 5 ms
    const float reached = (engine.masterGain - start) / (1.0f - start);
    // After 240 samples, 5 ms at 48 kHz, the gain has covered 1 - e^-1, about 63 %, of the way to
    // the new target of 1.0.
    EXPECT_NEAR (reached, 1.0f - std::exp (-1.0f), 0.01f);

    renderPieces (engine, { 4800 });
    EXPECT_NEAR (engine.masterGain, 1.0f, 1e-4f);
}

TEST (EngineLoop, SetParamStoresClampsAndIgnoresUnknownIndexes)
{
    SynthEngine engine;
    const int cutoff = parameterIndexOf ("flt_cutoff");
    engine.setParam (cutoff, 1000.0f);
    EXPECT_NEAR (engine.paramNormalised[cutoff], 0.5f, 1e-6f);

    // Overwriting the stored normalised value shows that setParam skips a value equal to the last
    // one.
    engine.paramNormalised[cutoff] = 0.25f;   // a repeated value must not recompute
    engine.setParam (cutoff, 1000.0f);
    EXPECT_EQ (engine.paramNormalised[cutoff], 0.25f);

    // Out-of-range values clamp to the 20000 maximum, while NaN and negative infinity both give
    // the 20 minimum.
    engine.setParam (cutoff, 1.0e9f);
    EXPECT_EQ (engine.paramValues[cutoff], 20000.0f);
    engine.setParam (cutoff, std::nanf (""));
    EXPECT_EQ (engine.paramValues[cutoff], 20.0f);
    engine.setParam (cutoff, -INFINITY);
    EXPECT_EQ (engine.paramValues[cutoff], 20.0f);

    const float before = engine.paramValues[numParameters - 1];
    // numParameters and -1 both fall outside the table and must change nothing.
    engine.setParam (numParameters, 0.5f);
    engine.setParam (-1, 0.5f);
    EXPECT_EQ (engine.paramValues[numParameters - 1], before);
}

TEST (EngineLoop, SyncedGlobalLfoRunsAtTempoWhenTheHostIsStopped)
{
    SynthEngine engine;
    engine.setParam (parameterIndexOf ("lfo1_sync"), 1.0f);
    // Division 8 is a quarter note, so at 120 BPM the LFO runs at 2 Hz.
    engine.setParam (parameterIndexOf ("lfo1_div"), 8.0f);   // 1/4 at 120 BPM: 2 Hz
    engine.prepare (48000.0);
    renderPieces (engine, { 6000 });   // 1/8 s: a quarter cycle
    EXPECT_NEAR (engine.lfoPhase[0], 0.25f, 1e-3f);
    renderPieces (engine, { 18000 });   // 1/2 s in all: one whole cycle
    // Adding 0.5 before fmod lets a phase just below 1 or just above 0 both read as 0.5.
    EXPECT_NEAR (std::fmod (engine.lfoPhase[0] + 0.5f, 1.0f), 0.5f, 1e-3f);
}

TEST (EngineLoop, SyncedGlobalLfoFollowsTheHostPosition)
{
    SynthEngine engine;
    engine.setParam (parameterIndexOf ("lfo1_sync"), 1.0f);
    engine.setParam (parameterIndexOf ("lfo1_div"), 8.0f);
    engine.prepare (48000.0);
    engine.hostPlaying = true;
    engine.ppqPosition = 13.75;
    renderPieces (engine, { 1 });
    // At one cycle per beat, beat 13.75 gives phase 0.75.
    EXPECT_NEAR (engine.lfoPhase[0], 0.75f, 1e-3f);

    // Beat -2.25 wraps to the same 0.75 as -2.25 - floor(-2.25).
    engine.ppqPosition = -2.25;   // a pre-roll position still gives a phase in [0, 1)
    renderPieces (engine, { 1 });
    EXPECT_GE (engine.lfoPhase[0], 0.0f);
    EXPECT_NEAR (engine.lfoPhase[0], 0.75f, 1e-3f);
}

TEST (EngineLoop, PositionAdvancesByTheRenderedSamples)
{
    SynthEngine engine;
    engine.prepare (48000.0);
    engine.tempo = 120.0f;
    // At 120 BPM and 48 kHz, 24000 samples are one beat.
    renderPieces (engine, { 24000 });
    EXPECT_NEAR (engine.ppqPosition, 1.0, 1e-9);
}

TEST (EngineLoop, LiveModulationWithoutVoicesIsOnlyTheEffects)
{
    SynthEngine engine;
    engine.prepare (48000.0);
    engine.fxModulation[3] = 0.25f;
    // The out array is filled with 9 first, so any entry left unwritten would show.
    std::vector<float> out (numParameters, 9.0f);
    engine.getLiveModulation (out.data());
    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (out[(size_t) i], i == ParamIndex::fxFirst + 3 ? 0.25f : 0.0f) << i;
}

TEST (LfoTableHandoff, ReaderTakesTheNewestTableWhole)
{
    LfoTableHandoff handoff;
    float a[LfoTableHandoff::size], b[LfoTableHandoff::size];
    std::fill (std::begin (a), std::end (a), 1.0f);
    std::fill (std::begin (b), std::end (b), 2.0f);
    handoff.write (a);
    // Two writes before one acquire: the reader gets only the later table.
    handoff.write (b);
    handoff.acquire();
    EXPECT_EQ (handoff.current()[0], 2.0f);
    handoff.acquire();   // nothing new: keeps the table
    EXPECT_EQ (handoff.current()[255], 2.0f);
}

TEST (LfoTableHandoff, ConcurrentWritesNeverTearATable)
{
    LfoTableHandoff handoff;
    std::atomic<bool> stop { false };
    std::thread writer ([&]
    {
        float table[LfoTableHandoff::size];
        for (int k = 0; ! stop.load(); ++k)
        {
            // Each round fills the table with a single value, so a mixed table can only come from
            // a torn read.
            std::fill (std::begin (table), std::end (table), (float) (k % 1000));
            handoff.write (table);
        }
    });

    int torn = 0;
    for (int round = 0; round < 20000; ++round)
    {
        handoff.acquire();
        const float* t = handoff.current();
        for (int i = 1; i < LfoTableHandoff::size; ++i)
            torn += t[i] != t[0] ? 1 : 0;
    }
    // The writer is stopped and joined before checking, so the thread never outlives handoff.
    stop = true;
    writer.join();
    EXPECT_EQ (torn, 0);
}
