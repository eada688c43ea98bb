#include "core/dsp/XorShift.h"
#include "core/engine/SynthEngine.h"
#include "processor/SylvorProcessor.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

// A voice started again while it still sounds must not click: its waveform carries on where it
// was, and a new velocity is reached over a few milliseconds. A voice started from silence starts
// exactly as before (phases drawn, sub at 0, filters and DC blockers cleared).

namespace
{
struct NoteEvent
{
    double seconds;   // from the start of the render
    int note;
    int velocity;     // 0 = note off
};

struct Restart
{
    const char* name;
    VoiceMode mode;
    std::vector<NoteEvent> lead;   // what sounds before the restart
    NoteEvent restart;
};

// The left channel of the processor's output for the events, in 256-sample blocks, each event at
// its exact sample.
std::vector<float> renderThroughProcessor (double rate, float randomPhase, VoiceMode mode, const std::vector<NoteEvent>& events,
                                           double seconds)
{
    SylvorProcessor processor;
    constexpr int block = 256;
    processor.setPlayConfigDetails (0, 2, rate, block);
    processor.prepareToPlay (rate, block);
    for (const char* id : { "osc_a_rand_phase", "osc_b_rand_phase", "osc_c_rand_phase" })
        processor.rawValues[(size_t) parameterIndexOf (id)]->store (randomPhase);
    processor.rawValues[(size_t) parameterIndexOf ("voice_mode")]->store ((float) mode);

    const int total = (int) (seconds * rate);
    std::vector<float> out ((size_t) total);
    juce::AudioBuffer<float> buffer (2, block);
    for (int start = 0; start < total; start += block)
    {
        const int n = std::min (block, total - start);
        juce::MidiBuffer midi;
        for (const auto& e : events)
        {
            const int at = (int) std::lround (e.seconds * rate);
            if (at >= start && at < start + n)
                midi.addEvent (e.velocity > 0 ? juce::MidiMessage::noteOn (1, e.note, (juce::uint8) e.velocity)
                                              : juce::MidiMessage::noteOff (1, e.note, (juce::uint8) 0),
                               at - start);
        }
        buffer.setSize (2, n, false, false, true);
        processor.processBlock (buffer, midi);
        std::copy (buffer.getReadPointer (0), buffer.getReadPointer (0) + n, out.begin() + start);
    }
    return out;
}

float largestStep (const std::vector<float>& x, int from, int to)
{
    float step = 0.0f;
    for (int i = std::max (from, 1); i < to; ++i)
        step = std::max (step, std::abs (x[(size_t) i] - x[(size_t) i - 1]));
    return step;
}

const std::vector<Restart>& restarts()
{
    constexpr double at = 0.3;   // the restart
    static const std::vector<Restart> cases = []
    {
        std::vector<Restart> list;
        list.push_back ({ "same key again", VoiceMode::poly, { { 0.0, 60, 100 } }, { at, 60, 100 } });
        list.push_back ({ "same key again, softer", VoiceMode::poly, { { 0.0, 60, 127 } }, { at, 60, 40 } });
        list.push_back ({ "same key while releasing", VoiceMode::poly, { { 0.0, 60, 100 }, { at - 0.02, 60, 0 } },
                          { at, 60, 100 } });
        Restart steal { "steal (17th note over 16 held)", VoiceMode::poly, {}, { at, 72, 100 } };
        for (int k = 0; k < 16; ++k)
            steal.lead.push_back ({ 0.001 * k, 48 + k, 100 });
        list.push_back (steal);
        list.push_back ({ "mono note change", VoiceMode::mono, { { 0.0, 48, 100 } }, { at, 55, 100 } });
        list.push_back ({ "legato note change", VoiceMode::legato, { { 0.0, 48, 100 } }, { at, 55, 100 } });
        return list;
    }();
    return cases;
}
} // namespace

TEST (VoiceRestart, SoundingVoiceRestartsWithoutAClick)
{
    // The default sound is a sine: the plainest sound shows the smallest click.
    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (float randomPhase : { 1.0f, 0.0f })
            for (const auto& c : restarts())
            {
                auto events = c.lead;
                events.push_back (c.restart);
                const auto out = renderThroughProcessor (rate, randomPhase, c.mode, events, 0.5);

                const int event = (int) std::lround (c.restart.seconds * rate);
                const int ms = (int) (rate / 1000.0);
                // The sound's own steps: before the restart and once the new note has settled.
                const float steady = std::max (largestStep (out, event - 100 * ms, event), largestStep (out, event + 50 * ms, event + 150 * ms));
                const float click = largestStep (out, event, event + 5 * ms);
                ASSERT_GT (steady, 0.0f) << c.name;
                const float ratio = click / steady;
                EXPECT_LE (ratio, 2.0f) << c.name << " at " << rate << " Hz, random phase " << randomPhase;
                ::testing::Test::RecordProperty (std::string (c.name) + " " + std::to_string ((int) rate) + " Hz phase "
                                                     + std::to_string ((int) randomPhase),
                                                 std::to_string (ratio));
            }
}

namespace
{
struct RestartFixture : EngineFixture
{
    RestartFixture() { renderBlock = controlBlock; }

    // Three oscillators and the sub; B draws no phases.
    static void threeOscillators (SynthEngine& e)
    {
        for (auto [id, value] : { std::pair { "osc_b_on", 1.0f }, { "osc_b_rand_phase", 0.0f }, { "osc_c_on", 1.0f },
                                  { "osc_c_rand_phase", 0.5f }, { "sub_on", 1.0f } })
            enginetest::setParam (e, id, value);
    }

    void SetUp() override
    {
        EngineFixture::SetUp();
        threeOscillators (engine);
    }
};
} // namespace

TEST_F (RestartFixture, SoundingVoiceKeepsItsPhasesButDrawsAsBefore)
{
    for (auto [mode, second] : { std::pair { VoiceMode::poly, 60 }, std::pair { VoiceMode::mono, 67 } })
    {
        SCOPED_TRACE ((int) mode);
        set ("voice_mode", (float) mode);
        engine.noteOn (60, 0.8f);
        renderSamples (4800);
        const Voice& v = engine.voices[0];
        ASSERT_GT (v.envelopes[0].level, 0.0f);

        double phases[numOscillators][maxUnison];
        std::copy (&v.unisonPhases[0][0], &v.unisonPhases[0][0] + numOscillators * maxUnison, &phases[0][0]);
        const double subPhase = v.subPhase;
        ASSERT_GT (subPhase, 0.0);

        // The draws a start from silence makes, in the same order: note random, eight LFOs, A, C.
        uint32_t rng = engine.rngState;
        const float noteRandom = xorshiftUnit (rng);
        float held[Voice::numLfos];
        for (auto& h : held)
            h = xorshiftBipolar (rng);
        for (int i = 0; i < 2 * maxUnison; ++i)
            xorshiftNext (rng);

        engine.noteOn (second, 0.8f);   // poly: the same key reuses its voice; mono: voice 0 restarts
        EXPECT_EQ (v.note, second);
        EXPECT_EQ (engine.rngState, rng);
        EXPECT_EQ (v.noteRandom, noteRandom);
        for (int k = 0; k < Voice::numLfos; ++k)
            EXPECT_EQ (v.lfos[k].held, held[k]) << k;
        for (int k = 0; k < numOscillators; ++k)
            for (int i = 0; i < maxUnison; ++i)
                EXPECT_EQ (v.unisonPhases[k][i], phases[k][i]) << k << " " << i;
        EXPECT_EQ (v.subPhase, subPhase);

        engine.allNotesOff();
        renderSamples (48000);
        ASSERT_EQ (engine.countActiveVoices(), 0);
    }
}

TEST_F (RestartFixture, VoiceStartedAgainFromSilenceRendersAsAFreshOne)
{
    // A phase warp, a shape warp, unison, the sub and a resonant comb: the state a start from
    // silence clears or draws anew.
    auto setUp = [] (SynthEngine& e)
    {
        threeOscillators (e);
        for (auto [id, value] : { std::pair { "osc_a_table", 0.0f }, { "osc_a_pos", 2.0f / 3.0f }, { "osc_a_warp1", 4.0f },
                                  { "osc_a_warp1_amt", 0.7f }, { "osc_a_unison", 4.0f }, { "osc_b_warp1", 8.0f },
                                  { "osc_b_warp1_amt", 1.0f }, { "flt_type", 6.0f }, { "flt_cutoff", 300.0f }, { "flt_reso", 0.9f } })
            enginetest::setParam (e, id, value);
    };
    setUp (engine);
    engine.noteOn (52, 1.0f);
    renderSamples (9600);
    engine.noteOff (52);
    renderSamples (96000);
    ASSERT_EQ (engine.countActiveVoices(), 0);

    SynthEngine fresh;
    fresh.prepare (48000.0);
    setUp (fresh);
    fresh.rngState = engine.rngState;

    engine.noteOn (60, 0.9f);
    fresh.noteOn (60, 0.9f);
    std::vector<float> l1 (4096), r1 (4096), l2 (4096), r2 (4096);
    for (int i = 0; i < 4096; i += 256)
    {
        engine.render (l1.data() + i, r1.data() + i, 256);
        fresh.render (l2.data() + i, r2.data() + i, 256);
    }
    for (int i = 0; i < 4096; ++i)
    {
        ASSERT_EQ (l1[(size_t) i], l2[(size_t) i]) << i;
        ASSERT_EQ (r1[(size_t) i], r2[(size_t) i]) << i;
    }
}

TEST_F (RestartFixture, NewVelocityIsReachedInFiveMilliseconds)
{
    set ("osc_b_on", 0.0f);
    set ("osc_c_on", 0.0f);
    set ("sub_on", 0.0f);
    engine.noteOn (60, 1.0f);
    renderSamples (4800);
    const Voice& v = engine.voices[0];

    engine.noteOn (60, 0.25f);
    EXPECT_EQ (v.velocity, 0.25f);   // modulation by velocity takes the new one at once
    renderSamples (239);
    EXPECT_GT (v.rampVelocity, 0.25f);
    renderSamples (1);
    EXPECT_EQ (v.rampVelocity, 0.25f);
    EXPECT_EQ (v.rampSamples, 0);
}
