/*
 * Renders the engine, and in two tests the processor, from the fixture's patch with a few
 * parameters changed, and checks pitch, bend, glide, filter routing and that the output stays
 * finite. renderEngine feeds the engine blocks of a chosen size and collects both channels.
 * measureFrequency and rms read the left channel from a given sample on, so the onset of a note
 * can be left out. The fuzz test draws every parameter from its range with a fixed xorshift seed,
 * so a failure repeats with the same values on every run.
 */
#include "core/dsp/XorShift.h"
#include "core/engine/SynthEngine.h"
#include "processor/SylvorProcessor.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
struct Render
{
    std::vector<float> left, right;
};

// The last block is shorter when samples is not a multiple of block: 9600 in blocks of 256 ends
// with one of 128.
Render renderEngine (SynthEngine& engine, int samples, int block = 256)
{
    Render out;
    out.left.resize ((size_t) samples);
    out.right.resize ((size_t) samples);
    for (int pos = 0; pos < samples; pos += block)
    {
        const int n = std::min (block, samples - pos);
        engine.render (out.left.data() + pos, out.right.data() + pos, n);
    }
    return out;
}

// Frequency from the first and last upward zero crossing (linearly interpolated) of a signal.
double measureFrequency (const std::vector<float>& x, int from, double sampleRate)
{
    // Periods are counted between the first and last crossing rather than intervals averaged. With
    // 11 crossings, the first at 10.0 and the last at 110.0, 10 periods span 100 samples, which is
    // 480 Hz at 48000. Fewer than two crossings give 0.
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (size_t i = (size_t) from + 1; i < x.size(); ++i)
        if (x[i - 1] < 0.0f && x[i] >= 0.0f)
        {
            // The crossing lies where the straight line through the two samples meets zero: -0.2
            // then 0.6 puts it a quarter of the way, at i - 1 + 0.25.
            const double t = (double) (i - 1) + x[i - 1] / (double) (x[i - 1] - x[i]);
            if (first < 0.0)
                first = t;
            last = t;
            ++crossings;
        }
    if (crossings < 2)
        return 0.0;
    return (crossings - 1) * sampleRate / (last - first);
}

// Root mean square of x from the index to its end, so an onset can be skipped just as in
// measureFrequency.
double rms (const std::vector<float>& x, int from)
{
    double sum = 0.0;
    for (size_t i = (size_t) from; i < x.size(); ++i)
        sum += (double) x[i] * x[i];
    return std::sqrt (sum / (double) (x.size() - (size_t) from));
}

struct VoiceRender : EngineFixture
{
};
} // namespace

TEST_F (VoiceRender, InitSoundPlaysConcertPitchAndBends)
{
    engine.noteOn (69, 1.0f);
    auto out = renderEngine (engine, 48000);
    // Measuring from sample 4800 leaves out the first 0.1 s of the note.
    EXPECT_NEAR (measureFrequency (out.left, 4800, 48000.0), 440.0, 0.05);
    EXPECT_GT (rms (out.left, 4800), 0.1);
    EXPECT_EQ (out.left, out.right);   // centred

    // Two semitones above 440 Hz is 440 × 2^(2/12) = 493.88 Hz. Measuring from sample 480 expects
    // the bent pitch within the first 10 ms of the second render.
    engine.pitchBend = 1.0f;   // two semitones up
    out = renderEngine (engine, 48000);
    EXPECT_NEAR (measureFrequency (out.left, 480, 48000.0), 493.88, 0.05);
}

TEST_F (VoiceRender, GlideSweepsFrom48To60)
{
    set ("glide", 0.3f);
    set ("voice_mode", 1.0f);
    engine.noteOn (48, 1.0f);
    renderEngine (engine, 4800);
    engine.noteOn (60, 1.0f);
    const auto out = renderEngine (engine, 48000);
    // Key 48 is 130.81 Hz and key 60 is 261.63 Hz.
    const double expectedStart = 440.0 * std::pow (2.0, (48.0 - 69.0) / 12.0);
    const double expectedEnd = 440.0 * std::pow (2.0, (60.0 - 69.0) / 12.0);
    std::vector<float> early (out.left.begin(), out.left.begin() + 2400);
    std::vector<float> late (out.left.begin() + 13920, out.left.begin() + 14880);   // 0.29 .. 0.31 s
    const double f0 = measureFrequency (early, 0, 48000.0);
    const double f1 = measureFrequency (late, 0, 48000.0);
    // Over the first 50 ms the pitch must already have risen above key 48, yet stay below the
    // midpoint of the two, 196.22 Hz.
    EXPECT_GT (f0, expectedStart);
    EXPECT_LT (f0, 0.5 * (expectedStart + expectedEnd));
    // 95 % of the way after the glide time: about key 59.4.
    EXPECT_NEAR (69.0 + 12.0 * std::log2 (f1 / 440.0), 59.4, 0.1);
}

TEST_F (VoiceRender, SerialRoutingSendsBothThroughFilterOneFirst)
{
    // Filter 1 a dark low-pass, filter 2 open. "both" in serial reaches filter 2 only through
    // filter 1, so it stays dark; in parallel half of it bypasses filter 1.
    set ("osc_a_table", 0.0f);
    set ("osc_a_pos", 0.0f);   // a sine at 440 Hz
    set ("osc_a_route", 2.0f);
    set ("flt_cutoff", 40.0f);
    set ("flt2_on", 1.0f);
    set ("flt2_cutoff", 20000.0f);

    set ("flt_routing", 0.0f);
    engine.noteOn (69, 1.0f);
    const double serial = rms (renderEngine (engine, 9600).left, 4800);

    // This second engine copies every parameter value of the first and changes only the routing.
    // The two rms values therefore compare serial with parallel on the same patch and the same
    // note.
    SynthEngine parallelEngine;
    parallelEngine.prepare (48000.0);
    for (int i = 0; i < numParameters; ++i)
        parallelEngine.setParam (i, engine.paramValues[i]);
    parallelEngine.setParam (ParamIndex::filterRouting, 1.0f);
    parallelEngine.noteOn (69, 1.0f);
    const double parallel = rms (renderEngine (parallelEngine, 9600).left, 4800);

    // A 440 Hz sine through a 40 Hz low-pass keeps serial under a tenth of parallel, where half
    // the signal reaches the open filter 2.
    EXPECT_LT (serial, parallel * 0.1);
    EXPECT_GT (parallel, 0.05);
}

TEST_F (VoiceRender, EverySourceAndFilterTypeStaysFinite)
{
    set ("sub_on", 1.0f);
    set ("noise_on", 1.0f);
    set ("osc_b_on", 1.0f);
    set ("osc_c_on", 1.0f);
    set ("osc_b_warp1", 9.0f);   // FM from A
    set ("osc_b_warp1_amt", 0.5f);
    set ("osc_c_warp2", 18.0f);  // RM from A
    set ("osc_c_warp2_amt", 1.0f);
    set ("osc_a_warp1", 11.0f);  // FM from C: the previous sub-block
    set ("osc_a_warp1_amt", 0.7f);
    set ("flt2_on", 1.0f);
    set ("flt_routing", 1.0f);
    // Filter 1 takes types 0 to 7 while filter 2 takes 7 down to 0, so each pass pairs two
    // different types. Each pass also plays a new note, from 36 up to 71 in steps of 5.
    for (int type = 0; type < 8; ++type)
    {
        set ("flt_type", (float) type);
        set ("flt2_type", (float) (7 - type));
        set ("flt_reso", 1.0f);
        set ("flt_drive", 1.0f);
        engine.noteOn (36 + type * 5, 1.0f);
        // Blocks of 7 samples split the render into many short calls; 4800 samples end with a
        // block of 5.
        const auto out = renderEngine (engine, 4800, 7);
        for (size_t i = 0; i < out.left.size(); ++i)
            ASSERT_TRUE (std::isfinite (out.left[i]) && std::isfinite (out.right[i])) << type << " " << i;
        EXPECT_GT (rms (out.left, 0), 0.0);
    }
}

TEST (VoiceFuzz, RandomParameterValuesNeverGiveNonFiniteOutput)
{
    // A fixed seed gives the same parameter values, notes and bends on every run.
    uint32_t rng = 12345u;
    for (int round = 0; round < 12; ++round)
    {
        SynthEngine engine;
        engine.prepare (44100.0);
        const auto& table = parameterTable();
        for (int i = 0; i < numParameters; ++i)
        {
            const auto& p = table[(size_t) i];
            engine.setParam (i, p.minValue + (p.maxValue - p.minValue) * xorshiftUnit (rng));
        }
        engine.setParam (ParamIndex::master, -12.0f);
        // Five notes at keys 0 to 127 with drawn velocities; a key may be drawn twice.
        for (int k = 0; k < 5; ++k)
            engine.noteOn ((int) (xorshiftNext (rng) % 128), xorshiftUnit (rng));
        std::vector<float> left (4096), right (4096);
        for (int block : { 1, 7, 4096, 333 })
        {
            // A new bend is drawn before each block, so the pitch jumps between the block sizes 1,
            // 7, 4096 and 333.
            engine.pitchBend = xorshiftBipolar (rng);
            engine.render (left.data(), right.data(), block);
            for (int i = 0; i < block; ++i)
                ASSERT_TRUE (std::isfinite (left[(size_t) i]) && std::isfinite (right[(size_t) i]))
                    << "round " << round << " block " << block << " sample " << i;
        }
        // The notes are released and 4096 more samples rendered before the next round builds a
        // fresh engine.
        engine.allNotesOff();
        engine.render (left.data(), right.data(), 4096);
    }
}

TEST (VoiceProcessor, NoteStartsAtItsSampleInsideTheBlock)
{
    SylvorProcessor processor;
    processor.setPlayConfigDetails (0, 2, 48000.0, 256);
    processor.prepareToPlay (48000.0, 256);
    // An attack of 0 lets the note pass a peak of 0.05 within the 156 samples left after its event
    // at sample 100.
    processor.rawValues[(size_t) parameterIndexOf ("env1_attack")]->store (0.0f);

    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 69, (juce::uint8) 100), 100);
    processor.processBlock (buffer, midi);

    for (int i = 0; i < 100; ++i)
        ASSERT_EQ (buffer.getSample (0, i), 0.0f) << i;
    float peak = 0.0f;
    for (int i = 100; i < 256; ++i)
        peak = std::max (peak, std::abs (buffer.getSample (0, i)));
    EXPECT_GT (peak, 0.05f);
    EXPECT_EQ (processor.activeVoiceCount.load(), 1);
}

TEST (VoiceProcessor, OddBlockSizesStayFiniteWithNotes)
{
    SylvorProcessor processor;
    processor.setPlayConfigDetails (0, 2, 44100.0, 4096);
    processor.prepareToPlay (44100.0, 4096);
    for (int block : { 1, 7, 4096, 1, 15, 17 })
    {
        // Each block gets a buffer of exactly its size, the largest equal to the 4096 given to
        // prepareToPlay.
        juce::AudioBuffer<float> buffer (2, block);
        juce::MidiBuffer midi;
        // Keys are 40 + block % 40, giving 41, 47, 56, 41, 55 and 57; key 41 is struck twice.
        midi.addEvent (juce::MidiMessage::noteOn (1, 40 + block % 40, (juce::uint8) 90), 0);
        processor.processBlock (buffer, midi);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < block; ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (c, i)));
    }
    EXPECT_GT (processor.activeVoiceCount.load(), 0);
}
