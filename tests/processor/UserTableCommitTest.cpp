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

// Commits as the editor makes them, with the audio rendering between them: each transforms only
// what changed, replaced tables go as soon as the renders moved on, the builder writes into the
// tables it keeps, and what plays is always the table as built from scratch.
TEST (UserTableCommits, CostWhatChangedAndLeaveNothingBehind)
{
    SylvorProcessor processor;
    processor.setPlayConfigDetails (0, 2, 48000.0, 128);
    processor.prepareToPlay (48000.0, 128);
    juce::AudioBuffer<float> buffer (2, 128);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);

    auto table = commitTestTable (64);
    processor.setUserTable (0, UserTable (table));
    EXPECT_EQ (processor.tableBuilders[0].framesTransformedLastBuild(), 64);

    int made = 0;
    for (int i = 0; i < 20; ++i)
    {
        processor.processBlock (buffer, midi);
        midi.clear();
        table.frames[(size_t) (i * 7 % 64)][(size_t) i] += 0.01f;
        processor.setUserTable (0, UserTable (table));
        EXPECT_EQ (processor.tableBuilders[0].framesTransformedLastBuild(), 1) << i;
        made += processor.tableBuilders[0].madeTableLastBuild() ? 1 : 0;
        EXPECT_TRUE (processor.engine.retiredTables.empty()) << i;   // no render runs during a commit
        EXPECT_LE (processor.tableBuilders[0].tablesKept(), sv::WavetableBuilder::maxTablesKept);
    }
    EXPECT_LE (made, 1);   // after the first two tables, every commit writes into a kept one

    const auto expected = table.toWavetable();
    const auto* playing = processor.engine.getOscTable (0, (float) OscTable::user);
    ASSERT_NE (playing, nullptr);
    EXPECT_EQ (playing->data, expected->data);
    EXPECT_EQ (playing->name, "Edited");

    // A document's tables are played, not edited: their frames' levels are not kept, and the
    // editor's first commit after a load transforms them again.
    const auto state = processor.writeState();
    ASSERT_TRUE (processor.loadJson (state));
    processor.setUserTable (0, UserTable (processor.userTables[0]));
    EXPECT_EQ (processor.tableBuilders[0].framesTransformedLastBuild(), 64);
}
} // namespace
