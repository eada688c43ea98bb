#include "processor/SylvorProcessor.h"
#include "core/wavetable/FrameTools.h"

#include <gtest/gtest.h>

namespace
{
UserTable commitTestTable (int frames)
{
    UserTable table;
    table.name = "Edited";
    table.frames = { harmonicsToFrame ({ 1.0f }), harmonicsToFrame ({ 0.3f, 0.5f, 0.2f, 0.1f }) };
    morphFrames (table, frames);
    return table;
}

// Commits as the editor makes them, with the audio rendering between them: replaced tables go as
// soon as the renders moved on, the processor's builder writes every commit into a few tables it
// keeps (a builder that made a new table for each would let the old ones go), and what plays is
// always the table as built from scratch. What each commit costs is the builder's own test.
TEST (UserTableCommits, ReuseTheirTablesAndLeaveNothingBehind)
{
    SylvorProcessor processor;
    processor.setPlayConfigDetails (0, 2, 48000.0, 128);
    processor.prepareToPlay (48000.0, 128);
    juce::AudioBuffer<float> buffer (2, 128);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);

    auto table = commitTestTable (64);
    processor.setUserTable (0, UserTable (table));

    std::vector<std::weak_ptr<sv::Wavetable>> played;
    const auto remember = [&played] (const std::shared_ptr<sv::Wavetable>& now)
    {
        for (const auto& seen : played)
            if (seen.lock() == now)
                return;
        played.push_back (now);
    };
    for (int i = 0; i < 20; ++i)
    {
        processor.processBlock (buffer, midi);
        midi.clear();
        table.frames[(size_t) (i * 7 % 64)][(size_t) i] += 0.01f;
        processor.setUserTable (0, UserTable (table));
        EXPECT_TRUE (processor.engine.retiredTables.empty()) << i;   // no render runs during a commit
        remember (processor.engine.userTableRefs[0]);
    }
    EXPECT_LE (played.size(), (size_t) sv::WavetableBuilder::maxTablesKept);
    for (const auto& seen : played)
        EXPECT_FALSE (seen.expired());

    const auto expected = table.toWavetable();
    const auto* playing = processor.engine.getOscTable (0, (float) OscTable::user);
    ASSERT_NE (playing, nullptr);
    EXPECT_EQ (playing->data, expected->data);
    EXPECT_EQ (playing->name, "Edited");

    // A document's tables are played, not edited; the editor's first commit after a load still
    // plays the table as built from scratch.
    const auto state = processor.writeState();
    ASSERT_TRUE (processor.loadJson (state));
    table = processor.userTables[0];
    table.frames[5][17] += 0.01f;
    processor.setUserTable (0, UserTable (table));
    playing = processor.engine.getOscTable (0, (float) OscTable::user);
    ASSERT_NE (playing, nullptr);
    EXPECT_EQ (playing->data, table.toWavetable()->data);
}
} // namespace

namespace
{
// The editor's reading of an oscillator's table: the same table the voices choose, and one it
// holds stays alive (and its address unused) through later installs until it lets go.
TEST (UserTableCommits, ATableShownStaysAliveWhileHeld)
{
    SylvorProcessor processor;
    const float user = (float) OscTable::user;
    EXPECT_EQ (processor.oscTable (1, 2.0f).get(), processor.engine.getOscTable (1, 2.0f));
    EXPECT_EQ (processor.oscTable (1, user).get(), processor.engine.getOscTable (1, 0.0f)) << "no user table yet";

    processor.setUserTable (1, commitTestTable (4));
    {
        const auto shown = processor.oscTable (1, user);
        ASSERT_NE (shown, nullptr);
        EXPECT_EQ (shown, processor.engine.userTableRefs[1]);
        for (int i = 0; i < 4; ++i)
        {
            auto next = commitTestTable (4 + i);
            processor.setUserTable (1, std::move (next));
            EXPECT_NE (processor.engine.userTableRefs[1], shown) << i;
        }
        EXPECT_EQ (shown->frameCount, 4);
    }
    processor.setUserTable (1, commitTestTable (9));
    EXPECT_EQ (processor.oscTable (1, user)->frameCount, 9);
}
} // namespace
