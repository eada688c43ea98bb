/*
 * Runs the processor's audio callback one block at a time and counts the heap requests made on the
 * calling thread during each block. The fixture prepares a stereo processor at 48 kHz with
 * 512-sample blocks. SetUp then renders one block so that work done only once is not counted
 * later. Each later blockAllocations call renders whatever midi holds, checks that every output
 * sample is finite, empties midi and returns the count. The tests cover the counter itself, chord
 * notes, audition with keyboard and long messages, event floods, and how copyHostMidi trims host
 * MIDI to a block's share.
 */
#include "tests/support/AllocationCounter.h"
#include "processor/SylvorProcessor.h"
#include "core/MusicTables.h"
#include "processor/HostMidi.h"

#include <gtest/gtest.h>

#include <cmath>

// The whole audio callback, the framework's calls included, against the counter that sees every
// heap request of this thread.

namespace
{
struct CallbackFixture : ::testing::Test
{
    SylvorProcessor processor;
    juce::AudioBuffer<float> buffer { 2, 512 };
    juce::MidiBuffer midi;

    void SetUp() override
    {
        processor.setPlayConfigDetails (0, 2, 48000.0, 512);
        processor.prepareToPlay (48000.0, 512);
        blockAllocations();   // the first block settles anything the framework does once
    }

    // Looks the parameter up by id and sets it from a plain value, converted to the 0..1 range
    // that setValueNotifyingHost takes.
    void set (const char* id, float value)
    {
        auto* parameter = processor.parameterObjects[(size_t) parameterIndexOf (id)];
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    // One block of the callback with whatever `midi` holds; the heap requests it made.
    size_t blockAllocations()
    {
        // Only processBlock lies between the two readings, so the finite-sample checks and
        // midi.clear below are not charged to the block.
        const auto before = allocationsOnThisThread();
        processor.processBlock (buffer, midi);
        const auto made = allocationsOnThisThread() - before;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                EXPECT_TRUE (std::isfinite (buffer.getSample (c, i)));
        // Clearing here means the next call consumes only the events added after this one.
        midi.clear();
        return made;
    }
};
} // namespace

TEST_F (CallbackFixture, CounterSeesTheCAllocationFunctions)
{
    // Realloc counts once like the others, so three calls must give exactly 3. The volatile
    // pointers keep the calls from being optimised away.
    const auto before = allocationsOnThisThread();
    void* volatile a = std::malloc (24);
    void* volatile b = std::calloc (3, 8);
    void* volatile c = std::realloc (a, 4096);
    EXPECT_EQ (allocationsOnThisThread() - before, 3u);
    std::free (b);
    std::free (c);
}

TEST_F (CallbackFixture, FirstChordMemoryNoteAllocatesNothing)
{
    // The unchecked block after switching chords on keeps the cost of that parameter change out of
    // the counted blocks.
    set ("chord_on", 1.0f);
    blockAllocations();
    for (int chord = 0; chord < numChordTypes; ++chord)
    {
        // Each chord type also gets one unchecked block. The counted blocks then hold only the
        // note-on at sample 17 and the note-off at sample 3, on a different key per chord.
        set ("chord_type", (float) chord);
        blockAllocations();
        midi.addEvent (juce::MidiMessage::noteOn (1, 48 + chord, (juce::uint8) 100), 17);
        EXPECT_EQ (blockAllocations(), 0u) << "chord " << chord;
        midi.addEvent (juce::MidiMessage::noteOff (1, 48 + chord), 3);
        EXPECT_EQ (blockAllocations(), 0u) << "chord " << chord;
    }
}

TEST_F (CallbackFixture, AuditionKeyboardAndLongMessagesAllocateNothing)
{
    // Audition, an on-screen key, a 12-byte system-exclusive message, pitch wheel and channel
    // pressure all land in the same counted block.
    processor.startAudition ("Bass");
    processor.keyboardState.noteOn (1, 64, 0.8f);
    const juce::uint8 sysex[] = { 0xf0, 0x7e, 0x7f, 0x09, 0x01, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0xf7 };
    midi.addEvent (sysex, (int) sizeof (sysex), 5);
    midi.addEvent (juce::MidiMessage::pitchWheel (1, 12000), 9);
    midi.addEvent (juce::MidiMessage::channelPressureChange (1, 90), 10);
    EXPECT_EQ (blockAllocations(), 0u);
    processor.keyboardState.noteOff (1, 64, 0.0f);
    // Twenty blocks after the key release carry the note through its tail, and none of them may
    // allocate.
    for (int block = 0; block < 20; ++block)
        EXPECT_EQ (blockAllocations(), 0u) << block;
    processor.stopAudition();
    EXPECT_EQ (blockAllocations(), 0u);
}

TEST_F (CallbackFixture, AFloodOfEventsNeitherAllocatesNorLeavesNotesHanging)
{
    // 100 notes, then a flood of controller messages, then the releases of all 100 notes: the
    // releases come far beyond what the block takes in full.
    for (int k = 0; k < 100; ++k)
        midi.addEvent (juce::MidiMessage::noteOn (1 + k % 16, 20 + k, (juce::uint8) 90), k / 10);
    // These 19800 controller events plus 200 note events make exactly 20000. At 10 + i/40 they
    // span samples 10 to 504, between the note-ons at 0..9 and the note-offs at 500..509.
    for (int i = 0; i < 19800; ++i)
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, i % 128), 10 + i / 40);
    for (int k = 0; k < 100; ++k)
        midi.addEvent (juce::MidiMessage::noteOff (1 + k % 16, 20 + k), 500 + k / 10);
    ASSERT_EQ (midi.getNumEvents(), 20000);
    EXPECT_EQ (blockAllocations(), 0u);
    // All 100 releases got through behind the flood, so no note is left on the engine's stack or
    // the keyboard state.
    EXPECT_EQ (processor.engine.noteStackCount, 0);
    for (int channel = 1; channel <= 16; ++channel)
        for (int key = 0; key < 128; ++key)
            EXPECT_FALSE (processor.keyboardState.isNoteOn (channel, key)) << channel << " " << key;

    // Note-ons beyond the block's share are dropped; the releases that follow still all arrive.
    for (int i = 0; i < 20000; ++i)
        midi.addEvent (juce::MidiMessage::noteOn (1, i % 128, (juce::uint8) 100), i / 40);
    EXPECT_EQ (blockAllocations(), 0u);
    // Some of these note-ons were taken in, so the release pass below has held notes to clear.
    EXPECT_GT (processor.engine.noteStackCount, 0);
    // Alternates note-off with velocity-zero note-on, and both forms must release. With i % 128,
    // every key receives many releases.
    for (int i = 0; i < 20000; ++i)
        midi.addEvent (i % 2 == 0 ? juce::MidiMessage::noteOff (1, i % 128) : juce::MidiMessage::noteOn (1, i % 128, (juce::uint8) 0), i / 40);
    EXPECT_EQ (blockAllocations(), 0u);
    EXPECT_EQ (processor.engine.noteStackCount, 0);
    for (int key = 0; key < 128; ++key)
        EXPECT_FALSE (processor.keyboardState.isNoteOn (1, key)) << key;

    // One note-on, then 5000 pitch-wheel events at sample 1, then all-notes-off at sample 100 on
    // channel 2: the controller alone must still end the note.
    midi.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100), 0);
    for (int i = 0; i < 5000; ++i)
        midi.addEvent (juce::MidiMessage::pitchWheel (2, i % 16384), 1);
    midi.addEvent (juce::MidiMessage::allNotesOff (2), 100);
    EXPECT_EQ (blockAllocations(), 0u);
    EXPECT_EQ (processor.engine.noteStackCount, 0);
}

// The first maxHostEventsPerBlock note-ons fill the share exactly. Of the ten events after them,
// the expected list shows that the note-on for key 61, the repeated note-off, channel 3's
// all-sound-off after its all-notes-off, and the mod-wheel controller do not pass.
TEST (HostMidi, OnlyReleasesPassBeyondTheBlocksShare)
{
    juce::MidiBuffer host, merged;
    for (int i = 0; i < maxHostEventsPerBlock; ++i)
        host.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    host.addEvent (juce::MidiMessage::noteOn (1, 61, (juce::uint8) 100), 1);
    host.addEvent (juce::MidiMessage::noteOff (1, 60), 2);
    host.addEvent (juce::MidiMessage::noteOff (1, 60), 3);   // the same key again: once is enough
    host.addEvent (juce::MidiMessage::noteOff (2, 60), 4);   // another channel counts on its own
    host.addEvent (juce::MidiMessage::noteOn (1, 62, (juce::uint8) 0), 5);
    host.addEvent (juce::MidiMessage::allNotesOff (3), 6);
    host.addEvent (juce::MidiMessage::allSoundOff (3), 7);   // controller 120, once per channel
    host.addEvent (juce::MidiMessage::allSoundOff (4), 8);
    host.addEvent (juce::MidiMessage::controllerEvent (1, 1, 64), 9);
    copyHostMidi (host, merged);

    std::vector<juce::String> beyond;
    // Merged events are walked in order. Those past the first maxHostEventsPerBlock are the ones
    // let through beyond the share, recorded as "position:description".
    int index = 0;
    for (const auto event : merged)
        if (index++ >= maxHostEventsPerBlock)
            beyond.push_back (juce::String (event.samplePosition) + ":" + event.getMessage().getDescription());
    const std::vector<juce::String> expected {
        "2:" + juce::MidiMessage::noteOff (1, 60).getDescription(),
        "4:" + juce::MidiMessage::noteOff (2, 60).getDescription(),
        "5:" + juce::MidiMessage::noteOn (1, 62, (juce::uint8) 0).getDescription(),
        "6:" + juce::MidiMessage::allNotesOff (3).getDescription(),
        "8:" + juce::MidiMessage::allSoundOff (4).getDescription(),
    };
    EXPECT_EQ (beyond, expected);
    // Even with the extra releases, the merged buffer's raw bytes fit in blockMidiCapacityBytes.
    EXPECT_LE (merged.data.size(), (int) blockMidiCapacityBytes);
}
