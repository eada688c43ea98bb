/*
 * Tests the engine's arpeggiator by reading its state directly: the held list, the built pattern
 * and the notes of the sounding step all come from the engine's own arrays and counts. The fixture
 * switches the arp on and then renders in 16-sample steps. It detects a new step when
 * voiceAgeCounter changes, so nextStep renders until that counter moves. The cases cover how each
 * mode and octave count builds its pattern, the swung grid and gate length, random picks tied to
 * the xorshift state, latch, switching the arp on and off, and following a host play head's beat
 * position through the processor.
 */
#include "core/MusicTables.h"
#include "core/dsp/XorShift.h"
#include "core/engine/SynthEngine.h"
#include "processor/SylvorProcessor.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Linear search of the sync division table by id. It returns -1 when nothing matches, and callers
// pass the result straight on as a parameter value.
int divisionIndex (const char* id)
{
    const auto& divisions = syncDivisions();
    for (size_t i = 0; i < divisions.size(); ++i)
        if (divisions[i].id == id)
            return (int) i;
    return -1;
}

struct Arp : EngineFixture
{
    // Running total of samples rendered through render16.
    int64_t samples = 0;

    // Every test starts with the arp already taken by the engine, so the notes a test plays go to
    // the arpeggiator from the first call.
    void SetUp() override
    {
        EngineFixture::SetUp();
        set ("arp_on", 1.0f);
        render16();   // the switch is taken at the start of a render
    }
    void render16()
    {
        // Each call advances 16 samples; the tests count time in these sub-blocks.
        engine.render (left, right, 16);
        samples += 16;
    }
    // Copies the engine's fixed array up to its count into a vector, so it can be compared with a
    // literal list.
    std::vector<int> pattern() const { return { engine.arpPattern, engine.arpPattern + engine.arpPatternLength }; }
    std::vector<int> playing() const { return { engine.arpPlaying, engine.arpPlaying + engine.arpPlayingCount }; }
    std::vector<int> hold() const { return { engine.arpHeld, engine.arpHeld + engine.arpHeldCount }; }

    // Renders until the sounding step changes; returns the notes of the new step.
    std::vector<int> nextStep (int limit = 48000)
    {
        // The voice age counter moves when a step starts voices, so any change marks the next
        // step.
        const auto before = engine.voiceAgeCounter;
        // With the default limit this is 3000 sub-blocks, one second at 48 kHz. If no step fires
        // in that time, the result is empty.
        for (int i = 0; i < limit / 16; ++i)
        {
            render16();
            if (engine.voiceAgeCounter != before)
                return playing();
        }
        return {};
    }
};
} // namespace

TEST_F (Arp, PatternsForEveryMode)
{
    struct Case { int mode; int octaves; std::vector<int> keys; std::vector<int> expected; };
    // Each extra octave repeats the sorted keys 12 semitones up, so mode 0 gives 60 64 67 then 72
    // 76 79. Mode 2's return leg drops both ends, giving 10 steps rather than 12. Mode 4 keeps the
    // order in which the keys were played. With 100 and 120 over four octaves, every note above
    // 127 becomes 127 rather than being dropped: 132, 136, 144 and 156 all read 127.
    const Case cases[] = {
        { 0, 2, { 64, 60, 67 }, { 60, 64, 67, 72, 76, 79 } },
        { 1, 2, { 64, 60, 67 }, { 79, 76, 72, 67, 64, 60 } },
        { 2, 2, { 64, 60, 67 }, { 60, 64, 67, 72, 76, 79, 76, 72, 67, 64 } },
        { 2, 1, { 62, 60 }, { 60, 62 } },                           // two notes just alternate
        { 4, 1, { 67, 60, 64 }, { 67, 60, 64 } },
        { 4, 2, { 67, 60, 64 }, { 67, 60, 64, 79, 72, 76 } },
        { 0, 4, { 100, 120 }, { 100, 120, 112, 127, 124, 127, 127, 127 } },   // capped at 127
        { 5, 3, { 67, 60, 64 }, { 60, 64, 67 } },                   // chord: the sorted notes once
        { 3, 1, { 64, 60 }, { 60, 64 } },
    };
    for (const auto& c : cases)
    {
        // Clears the held list and pattern between cases. Mode and octaves are set before the keys
        // because the pattern is read without a render, so noteOn must build it.
        engine.allNotesOff();
        set ("arp_mode", (float) c.mode);
        set ("arp_octaves", (float) c.octaves);
        for (int key : c.keys)
            engine.noteOn (key, 1.0f);
        EXPECT_EQ (pattern(), c.expected) << "mode " << c.mode << " octaves " << c.octaves;
    }
}

TEST_F (Arp, UpDownPastTheBuiltPatternStaysWhole)
{
    // Keys 20 to 59 are pressed, but only 20 to 51 are held. Over four octaves the up leg has 32 x
    // 4 = 128 steps, and the down leg omits the top and bottom notes, leaving 126. Index 128
    // mirrors 126 around the peak at 127, and the last index mirrors index 1.
    set ("arp_mode", 2.0f);
    set ("arp_octaves", 4.0f);
    for (int i = 0; i < 40; ++i)
        engine.noteOn (20 + i, 1.0f);
    EXPECT_EQ (engine.arpHeldCount, 32);   // the 33rd distinct note is not added
    EXPECT_EQ (engine.arpPatternLength, 254);   // 128 up, 126 back down
    EXPECT_EQ (engine.arpPattern[128], engine.arpPattern[126]);
    EXPECT_EQ (engine.arpPattern[253], engine.arpPattern[1]);
    // 3000 sub-blocks are 48000 samples, which takes the step index past the end of the pattern
    // and around again.
    for (int i = 0; i < 3000; ++i)   // play through the whole cycle several times
        render16();
}

TEST_F (Arp, StepsLandOnTheSwungGridAndGateEndsThem)
{
    // At 120 BPM a 1/16 step is 0.25 beat. Swing 0.5 moves each odd step to 0.25 + 0.5 x 0.25 =
    // 0.375, and gate 0.6 makes each note 0.6 x 0.25 = 0.15 beat long.
    set ("arp_div", (float) divisionIndex ("1_16"));
    set ("arp_swing", 0.5f);
    set ("arp_gate", 0.6f);
    engine.noteOn (60, 0.8f);
    const double samplesPerBeat = 24000.0;   // 120 BPM at 48 kHz

    std::vector<double> starts, offTimes, ends;
    auto before = engine.voiceAgeCounter;
    bool wasGated = false;
    // 3000 sub-blocks of 16 samples are 48000 samples, which is two beats at 120 BPM.
    for (int i = 0; i < 24000 * 2 / 16; ++i)
    {
        // Reading beatClock before the render gives the beat at which this sub-block starts.
        const double subBlockStart = engine.beatClock;
        render16();
        if (engine.voiceAgeCounter != before)
        {
            starts.push_back (subBlockStart);
            offTimes.push_back (engine.arpNoteOffTime);
            before = engine.voiceAgeCounter;
        }
        // A gate counts as open while any voice has one. The sub-block in which that flips from
        // open to closed is recorded as the end of a note.
        bool gated = false;
        for (const auto& v : engine.voices)
            gated = gated || v.gate;
        if (wasGated && ! gated)
            ends.push_back (subBlockStart);
        wasGated = gated;
    }

    const double subBlock = 16.0 / 24000.0;   // one sub-block in beats at 120 BPM, 48 kHz
    const double expected[] = { 0.0, 0.375, 0.5, 0.875, 1.0, 1.375 };
    ASSERT_GE (starts.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
    {
        // Each step fires in the sub-block in which its time falls.
        EXPECT_LE (starts[i], expected[i] + 1e-9) << i;
        EXPECT_GT (starts[i] + subBlock, expected[i]) << i;
        // The note-off time must match the grid time plus 0.15 to within 1e-6, so it is computed
        // from the step's exact time and not from where the sub-block starts.
        EXPECT_NEAR (offTimes[i], expected[i] + 0.15, 1e-6) << i;
    }
    // The swung odd steps are cut by the next step (0.525 > 0.5); the even ones end by their gate.
    ASSERT_GE (ends.size(), 3u);
    const double gateEnds[] = { 0.15, 0.65, 1.15 };
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_LE (ends[i], gateEnds[i] + 1e-9) << i;
        EXPECT_GT (ends[i] + subBlock, gateEnds[i]) << i;
    }
}

TEST_F (Arp, ChordModeClimbsThroughTheOctaves)
{
    // The mode 5 pattern is the sorted chord once, so the octave shift of 12 per step is applied
    // when the step plays, wrapping after the third octave.
    set ("arp_mode", 5.0f);
    set ("arp_octaves", 3.0f);
    for (int key : { 60, 64, 67 })
        engine.noteOn (key, 1.0f);
    EXPECT_EQ (nextStep(), std::vector<int> ({ 60, 64, 67 }));
    EXPECT_EQ (nextStep(), std::vector<int> ({ 72, 76, 79 }));
    EXPECT_EQ (nextStep(), std::vector<int> ({ 84, 88, 91 }));
    EXPECT_EQ (nextStep(), std::vector<int> ({ 60, 64, 67 }));
}

TEST_F (Arp, FirstKeySoundsAtOnceAndStepsWalkThePattern)
{
    set ("arp_octaves", 2.0f);
    // Both keys go into the pattern before the first render, yet only 60 sounds then, at arpStep
    // 0, without waiting for the grid. The walk is 64, then 72 and 76 an octave up, then back to
    // 60.
    engine.noteOn (60, 1.0f);
    engine.noteOn (64, 1.0f);
    render16();
    EXPECT_EQ (playing(), std::vector<int> ({ 60 }));
    EXPECT_EQ (engine.arpStep, 0);
    EXPECT_EQ (nextStep(), std::vector<int> ({ 64 }));
    EXPECT_EQ (nextStep(), std::vector<int> ({ 72 }));
    EXPECT_EQ (nextStep(), std::vector<int> ({ 76 }));
    EXPECT_EQ (nextStep(), std::vector<int> ({ 60 }));
}

TEST_F (Arp, RandomModeTakesTheRawGeneratorStateModuloTheLength)
{
    set ("arp_mode", 3.0f);
    for (int key : { 60, 62, 64, 65, 67 })
        engine.noteOn (key, 1.0f);
    for (int step = 0; step < 8; ++step)
    {
        // rng always holds the generator state from just before the sub-block that is about to
        // render.
        uint32_t rng = engine.rngState;
        const auto before = engine.voiceAgeCounter;
        // When the loop exits, rng holds the state from before the sub-block in which this step
        // fired.
        render16();
        while (engine.voiceAgeCounter == before)
        {
            rng = engine.rngState;
            render16();
        }
        // Voice starts draw after the step's pick; the pick is the first draw of the sub-block.
        const int expected = engine.arpPattern[xorshiftNext (rng) % 5u];
        EXPECT_EQ (playing(), std::vector<int> ({ expected })) << step;
    }
}

TEST_F (Arp, LatchKeepsReplacesAndExtends)
{
    set ("arp_latch", 1.0f);
    engine.noteOn (60, 1.0f);
    engine.noteOn (64, 1.0f);
    engine.noteOff (60);
    engine.noteOff (64);
    // Pending means every key is up while the latched list plays on, so the next key press starts
    // a new list.
    EXPECT_TRUE (engine.arpLatchPending);
    EXPECT_EQ (hold(), std::vector<int> ({ 60, 64 }));   // the released chord keeps playing
    for (int i = 0; i < 100; ++i)
        render16();
    EXPECT_GT (engine.arpPlayingCount, 0);

    engine.noteOn (67, 1.0f);   // a new chord after all keys were up replaces the list
    EXPECT_EQ (hold(), std::vector<int> ({ 67 }));
    engine.noteOn (71, 1.0f);   // a key added while one is held extends it
    EXPECT_EQ (hold(), std::vector<int> ({ 67, 71 }));
    engine.noteOff (67);
    // 71 is still down, so the list is not yet waiting to be replaced.
    EXPECT_FALSE (engine.arpLatchPending);
    engine.noteOff (71);
    EXPECT_TRUE (engine.arpLatchPending);

    // Latch off with nothing held: the list is forgotten and the step released.
    set ("arp_latch", 0.0f);
    render16();
    EXPECT_TRUE (hold().empty());
    EXPECT_TRUE (pattern().empty());
    EXPECT_EQ (engine.arpPlayingCount, 0);
}

TEST_F (Arp, WithoutLatchReleasingTheLastKeyStopsTheStep)
{
    // No latch here, so releasing the only key must stop everything inside noteOff itself, with no
    // render in between.
    engine.noteOn (60, 1.0f);
    render16();
    ASSERT_EQ (playing(), std::vector<int> ({ 60 }));
    engine.noteOff (60);
    EXPECT_TRUE (hold().empty());
    EXPECT_EQ (engine.arpPlayingCount, 0);
    EXPECT_FALSE (engine.voices[0].gate);
    // arpKeysDown counts the keys currently pressed.
    EXPECT_EQ (engine.arpKeysDown, 0);
    engine.noteOff (60);   // never below zero
    EXPECT_EQ (engine.arpKeysDown, 0);
}

TEST_F (Arp, SwitchingOnReleasesThePadAndOffForgetsTheList)
{
    // A separate engine, so the arp starts off and the two notes start ordinary voices.
    SynthEngine e;
    e.prepare (48000.0);
    e.noteOn (48, 1.0f);
    e.noteOn (55, 1.0f);
    e.render (left, right, 16);
    e.setParam (ParamIndex::arpOn, 1.0f);
    e.render (left, right, 16);
    for (const auto& v : e.voices)
        EXPECT_FALSE (v.gate);
    // The switch closed the gates of both pad voices, but they still count as active while they
    // release.
    EXPECT_EQ (e.countActiveVoices(), 2);   // fading out, not cut

    e.noteOn (60, 1.0f);
    // The key joins the held list at once, while its voice waits for the render.
    EXPECT_EQ (e.arpHeldCount, 1);
    e.render (left, right, 16);
    EXPECT_EQ (e.arpPlayingCount, 1);   // sounds at the next sub-block

    // Switching off clears the list, pattern and step at the next render, and leaves no gate open.
    e.setParam (ParamIndex::arpOn, 0.0f);
    e.render (left, right, 16);
    EXPECT_EQ (e.arpHeldCount, 0);
    EXPECT_EQ (e.arpPatternLength, 0);
    EXPECT_EQ (e.arpPlayingCount, 0);
    for (const auto& v : e.voices)
        EXPECT_FALSE (v.gate);
}

TEST_F (Arp, AllNotesOffClearsTheArpeggiator)
{
    set ("arp_latch", 1.0f);
    engine.noteOn (60, 1.0f);
    render16();
    // This clears the list even though latch is on.
    engine.allNotesOff();
    EXPECT_EQ (engine.arpHeldCount, 0);
    EXPECT_EQ (engine.arpKeysDown, 0);
    EXPECT_FALSE (engine.arpLatchPending);
    EXPECT_EQ (engine.arpPatternLength, 0);
    EXPECT_EQ (engine.arpPlayingCount, 0);
}

namespace
{
// Play head stub reporting a fixed 120 BPM, a playing flag and the beat position the test writes
// into ppq.
struct FakePlayHead : juce::AudioPlayHead
{
    double ppq = 0.0;
    bool playing = true;
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (120.0);
        info.setIsPlaying (playing);
        info.setPpqPosition (ppq);
        return info;
    }
};
} // namespace

TEST (ArpHostGrid, StepsFollowTheHostPosition)
{
    SylvorProcessor processor;
    FakePlayHead head;
    processor.setPlayHead (&head);
    // No inputs, two outputs, 48 kHz, 480-sample blocks.
    processor.setPlayConfigDetails (0, 2, 48000.0, 480);
    // The arp switch and the division are written to the processor's raw parameter atoms before
    // prepareToPlay.
    processor.rawValues[(size_t) ParamIndex::arpOn]->store (1.0f);
    processor.rawValues[(size_t) ParamIndex::arpDiv]->store ((float) divisionIndex ("1_4"));
    processor.prepareToPlay (48000.0, 480);

    // The host is at beat 10.1: the first quarter-note step is at beat 11, not at once.
    head.ppq = 10.1;
    juce::AudioBuffer<float> buffer (2, 480);   // 480 samples = 0.02 beat
    juce::MidiBuffer midi;
    // The note arrives at sample 0 of the first block only; the buffer is cleared after each
    // block.
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    int firstStepBlock = -1;
    // Stops at the first block that has a sounding step.
    for (int block = 0; block < 100 && firstStepBlock < 0; ++block)
    {
        processor.processBlock (buffer, midi);
        midi.clear();
        if (processor.engine.arpPlayingCount > 0)
            firstStepBlock = block;
        // Each block advances 480 samples, which is 480 / 24000 = 0.02 beat at 120 BPM.
        head.ppq += 0.02;
    }
    // Blocks start at 10.1 + 0.02 b; beat 11 falls in block 45.
    EXPECT_EQ (firstStepBlock, 45);
    // The engine's last step is the host step number: beat 11 on a quarter-note grid.
    EXPECT_EQ (processor.engine.arpLastStep, 11);
    // Beat 11 plays the first entry of the pattern.
    EXPECT_EQ (processor.arpStep.load(), 0);
    EXPECT_EQ (processor.engine.beatClock, 0.0);   // the own clock does not run while the host plays
    // head is destroyed before processor, so the processor's pointer to it is cleared first.
    processor.setPlayHead (nullptr);
}
