/*
 * Tests the processor's services beyond rendering: the audition phrase built as sample-positioned
 * note events and played across blocks, the scope FIFO the editor reads, the effect order handed
 * to the rack, and the A/B slots with their undo step. The free-standing tests call
 * buildAuditionEvents directly with a sample rate and a cap on the number of events. The fixture
 * tests prepare a stereo processor at 48 kHz and call run. Because run keeps a running block
 * count, the block numbers of heard notes count from the first run of the test rather than from
 * the current call.
 */
#include "processor/SylvorProcessor.h"
#include "generator/AuditionPattern.h"
#include "tests/support/DocumentHelpers.h"
#include "tests/support/HeardNotes.h"

#include <gtest/gtest.h>

using namespace testdoc;

namespace
{
struct ServicesFixture : ::testing::Test
{
    SylvorProcessor processor;
    juce::AudioBuffer<float> buffer { 2, 512 };
    // Blocks rendered so far. It is handed to playBlocks so each heard note carries an absolute
    // block index, and it is advanced after every call to run.
    int blocksRun = 0;

    void SetUp() override
    {
        // Zero inputs and two outputs. The layout is set before prepareToPlay so the processor
        // prepares for stereo output.
        processor.setPlayConfigDetails (0, 2, 48000.0, 512);
        processor.prepareToPlay (48000.0, 512);
    }

    // Runs blocks with an empty MIDI buffer and records the audition's note events that the
    // keyboard state saw (it receives every event the callback merges).
    std::vector<testnotes::HeardNote> run (int blocks, int blockSize = 512)
    {
        // Resizes without keeping old content and without reallocating, so a test can change the
        // block size from one call to the next.
        buffer.setSize (2, blockSize, false, false, true);
        const auto heard = testnotes::playBlocks (processor, buffer, blocks, blocksRun);
        blocksRun += blocks;
        return heard;
    }
};
} // namespace

TEST (AuditionEvents, BassAt48kHz)
{
    // At 48 kHz the first event is note 36 switched on at sample 0. The second event is its
    // note-off at sample 21600, which is 0.45 s into the phrase.
    const auto events = buildAuditionEvents (sv::auditionPattern ("Bass"), 48000.0, 32);
    ASSERT_EQ (events.size(), 8u);
    EXPECT_EQ (events[0].samplePos, 0);
    EXPECT_EQ (events[0].note, 36);
    EXPECT_TRUE (events[0].noteOn);
    EXPECT_EQ (events[1].samplePos, 21600);
    EXPECT_FALSE (events[1].noteOn);
}

TEST (AuditionEvents, OffBeforeOnAtTheSameSample)
{
    // Each entry is read here as note, start and length. The first note ends at 0.5 s, exactly
    // where the second begins, which is sample 24000 at 48 kHz.
    const std::vector<sv::AuditionNote> legato { { 60, 0.0, 0.5 }, { 62, 0.5, 0.5 } };
    const auto events = buildAuditionEvents (legato, 48000.0, 32);
    ASSERT_EQ (events.size(), 4u);
    // At the shared sample, the note-off of 60 is ordered ahead of the note-on of 62.
    EXPECT_EQ (events[1].samplePos, 24000);
    EXPECT_FALSE (events[1].noteOn);
    EXPECT_EQ (events[1].note, 60);
    EXPECT_TRUE (events[2].noteOn);
    EXPECT_EQ (events[2].note, 62);
}

TEST (AuditionEvents, OrderIsAStrictWeakOrdering)
{
    // Runs every named pattern plus an empty name, at a different rate and cap from the other
    // tests.
    for (const char* name : { "Bass", "FX", "Pad", "Chord", "Stab", "Keys", "Arp", "Lead", "Pluck", "Bell", "" })
    {
        const auto events = buildAuditionEvents (sv::auditionPattern (name), 44100.0, 64);
        for (const auto& a : events)
        {
            // Checks that the comparator is irreflexive and asymmetric. std::sort needs both
            // properties, and a comparator without them gives undefined behaviour.
            EXPECT_FALSE (auditionEventBefore (a, a)) << name;
            for (const auto& b : events)
                EXPECT_FALSE (auditionEventBefore (a, b) && auditionEventBefore (b, a)) << name;
        }
    }
}

TEST (AuditionEvents, TruncationKeepsWholeNotes)
{
    std::vector<sv::AuditionNote> many;
    // A note starts every 0.1 s and lasts 0.35 s, so up to four notes overlap. The 40 events
    // exceed the cap of 32, which forces truncation.
    for (int i = 0; i < 20; ++i)   // 40 events, overlapping notes
        many.push_back ({ 40 + i, 0.1 * i, 0.35 });
    const auto events = buildAuditionEvents (many, 48000.0, 32);
    EXPECT_LE (events.size(), 32u);
    // Counts note-ons minus note-offs for each note. A zero for every note means truncation never
    // kept an on without its off, or an off without its on.
    std::map<int, int> balance;
    for (const auto& e : events)
        balance[e.note] += e.noteOn ? 1 : -1;
    for (const auto& [note, count] : balance)
        EXPECT_EQ (count, 0) << note;
    // The kept events must still be in the comparator's order after truncation.
    for (size_t i = 1; i < events.size(); ++i)
        EXPECT_FALSE (auditionEventBefore (events[i], events[i - 1]));
}

TEST_F (ServicesFixture, PadPlaysFourNotesThenReleasesThemAcrossBlocks)
{
    processor.startAudition ("Pad");
    // The four note-ons arrive in the first block rendered after startAudition.
    const auto first = run (1);
    ASSERT_EQ (first.size(), 4u);
    for (const auto& e : first)
    {
        EXPECT_TRUE (e.on);
        EXPECT_EQ (e.velocity, 108);
    }

    // 1.6 s at 48 kHz is 76800 samples: inside block 150 (76800 / 512).
    const auto rest = run (160);
    // The following 160 blocks bring only the four releases. Block numbers continue from the first
    // run, so 150 is absolute.
    ASSERT_EQ (rest.size(), 4u);
    for (const auto& e : rest)
    {
        EXPECT_FALSE (e.on);
        EXPECT_EQ (e.block, 150);
    }
}

TEST_F (ServicesFixture, StopReleasesHeldNotesAtTheNextBlock)
{
    processor.startAudition ("FX");
    // The FX phrase is a single note, and it is heard within the first two blocks.
    ASSERT_EQ (run (2).size(), 1u);
    processor.stopAudition();
    const auto after = run (300);
    ASSERT_EQ (after.size(), 1u);
    EXPECT_FALSE (after[0].on);
    // Block 2 is the first block rendered after stopAudition, so the held note is released there
    // and not at the end of its own length.
    EXPECT_EQ (after[0].block, 2);
}

TEST_F (ServicesFixture, NewPhraseReplacesTheOldOne)
{
    processor.startAudition ("Arp");
    run (1);
    processor.startAudition ("FX");
    // Starting a new phrase while the arp still sounds releases the arp's notes in the same block,
    // ahead of the new phrase's note-on.
    const auto next = run (1);
    // Three releases of the arp chord, then the FX note.
    ASSERT_EQ (next.size(), 4u);
    EXPECT_FALSE (next[0].on);
    EXPECT_FALSE (next[2].on);
    EXPECT_TRUE (next[3].on);
    EXPECT_EQ (next[3].note, 60);
}

TEST_F (ServicesFixture, ScopeReadsInChunksOf4096)
{
    // A single 5000-sample block puts 5000 mono samples into the FIFO. Reads come out as 4096 +
    // 904 = 5000, and a read of the empty FIFO returns 0.
    run (1, 5000);
    std::vector<float> dest (SylvorProcessor::scopeReadMax);
    EXPECT_EQ (processor.readScope (dest.data()), 4096);
    EXPECT_EQ (processor.readScope (dest.data()), 904);
    EXPECT_EQ (processor.readScope (dest.data()), 0);
}

TEST_F (ServicesFixture, UnreadScopeFillsThenDrops)
{
    // Never read, the FIFO fills to its usable capacity and later blocks are dropped.
    run (45);
    std::vector<float> dest (SylvorProcessor::scopeReadMax);
    int total = 0;
    while (const int n = processor.readScope (dest.data()))
        total += n;
    // 45 blocks of 512 samples write 23040 samples, more than the FIFO holds. The total drained
    // equals capacity - 1, the samples it keeps once full.
    EXPECT_EQ (total, ScopeFeed::capacity - 1);
}

TEST_F (ServicesFixture, FxOrderReachesTheRack)
{
    const int order[12] = { 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0 };
    processor.setFxOrder (order);
    for (int slot = 0; slot < 12; ++slot)
    {
        EXPECT_EQ (processor.fxOrder[slot], order[slot]);
        // setFxOrder must update both the processor's own array and the rack's order.
        EXPECT_EQ (processor.engine.fx.orderAt (slot), order[slot]);
    }
}

TEST_F (ServicesFixture, FirstSwitchKeepsTheSoundAndSwitchingBackRestoresIt)
{
    setRaw (processor, "flt_cutoff", 1500.0f);
    ASSERT_TRUE (processor.toggleAB());   // A -> B: the same sound
    // abIndex 0 is slot A and 1 is slot B. The first switch copies the current sound into B before
    // moving there.
    EXPECT_EQ (processor.abIndex, 1);
    EXPECT_NEAR (raw (processor, "flt_cutoff"), 1500.0f, 0.5f);

    setRaw (processor, "flt_cutoff", 300.0f);   // B's own change
    ASSERT_TRUE (processor.toggleAB());   // back to A
    EXPECT_NEAR (raw (processor, "flt_cutoff"), 1500.0f, 0.5f);
    ASSERT_TRUE (processor.toggleAB());   // B again brings the change back
    EXPECT_NEAR (raw (processor, "flt_cutoff"), 300.0f, 0.5f);
    // Only the most recent switch is checked; it leaves an undo step named A/B.
    EXPECT_EQ (processor.undoManager.getUndoDescription(), "A/B");
}

TEST_F (ServicesFixture, CopyToTheOtherSlotLoadsNothingUntilSwitched)
{
    setRaw (processor, "osc_a_level", 0.25f);
    // Copying writes the current sound into the other slot but stays on A, so the later edit to
    // 0.9 lands in A only.
    processor.copyToOtherAB();
    EXPECT_EQ (processor.abIndex, 0);
    setRaw (processor, "osc_a_level", 0.9f);
    EXPECT_NEAR (raw (processor, "osc_a_level"), 0.9f, 1e-4f);
    ASSERT_TRUE (processor.toggleAB());
    EXPECT_NEAR (raw (processor, "osc_a_level"), 0.25f, 1e-4f);
}

TEST_F (ServicesFixture, ScopeHoldsTheMonoMixOfTheOutput)
{
    // A normalised 0.2 moves the pan off centre, so the two channels differ and an average that
    // read only one channel would fail.
    processor.getParameters()[parameterIndexOf ("osc_a_pan")]->setValueNotifyingHost (0.2f);   // unequal channels
    // The note is played on the engine directly, without MIDI, so the rendered block carries
    // signal.
    processor.engine.noteOn (57, 1.0f);
    run (1);
    float expected[512];
    for (int i = 0; i < 512; ++i)
        expected[i] = (buffer.getSample (0, i) + buffer.getSample (1, i)) * 0.5f;
    std::vector<float> dest (SylvorProcessor::scopeReadMax);
    ASSERT_EQ (processor.readScope (dest.data()), 512);
    float energy = 0.0f;
    for (int i = 0; i < 512; ++i)
    {
        EXPECT_FLOAT_EQ (dest[(size_t) i], expected[i]);
        energy += std::abs (dest[(size_t) i]);
    }
    // A nonzero sum rules out a match made of silent blocks.
    EXPECT_GT (energy, 0.0f);
}
