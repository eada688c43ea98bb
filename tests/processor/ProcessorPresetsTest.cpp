/*
 * Tests loading library presets by index, stepping through a given order with wrap-around, saving
 * a user preset, and a save that cannot create its folder. Each test builds a fresh processor
 * after a ScopedTestHome, and size() reads the library's preset count. Undo behaviour is checked
 * through transaction names: a "Marker" transaction opened before a call is still current
 * afterwards only if the call opened no step of its own.
 */
#include "processor/SylvorProcessor.h"
#include "tests/support/DocumentHelpers.h"
#include "tests/support/ScopedTestHome.h"

#include <gtest/gtest.h>

using namespace testdoc;

namespace
{
class ProcessorPresetsTest : public ::testing::Test
{
protected:
    ScopedTestHome home;
    SylvorProcessor processor;
    int size() const { return (int) processor.presetLibrary.presets.size(); }
};
} // namespace

TEST_F (ProcessorPresetsTest, LoadingByIndexOpensOneUndoStep)
{
    ASSERT_GT (size(), 1);
    // An index below 0, one equal to size and one far past it are all refused. The surviving
    // Marker shows no step was opened, and the index stays -1.
    for (int index : { -1, size(), 1 << 30 })
    {
        processor.undoManager.beginNewTransaction ("Marker");
        EXPECT_FALSE (processor.loadLibraryPreset (index));
        EXPECT_EQ (processor.undoManager.getCurrentTransactionName(), "Marker");
        EXPECT_EQ (processor.currentPresetIndex, -1);
    }

    // A master level the chosen preset does not use, committed so that undo has a distinct value
    // to return to.
    setRaw (processor, "master", -30.0f);
    processor.apvts.copyState();
    // A factory preset from the middle of the library, loaded as the browser loads it.
    const auto entry = processor.presetLibrary.presets[(size_t) size() / 2];
    ASSERT_TRUE (entry.isFactory);
    // indexOf by genre and name must find this same middle entry, so genre plus name identifies
    // it.
    const int index = processor.presetLibrary.indexOf (entry.genre, entry.name);
    ASSERT_EQ (index, size() / 2);
    const auto master = (float) (double) parse (entry.json)["params"]["master"];
    ASSERT_NE (master, -30.0f);
    ASSERT_TRUE (processor.loadLibraryPreset (index));
    EXPECT_EQ (processor.currentPresetIndex, index);
    EXPECT_EQ (processor.getPresetInfo().name, entry.name);
    EXPECT_EQ (processor.getPresetInfo().genre, entry.genre);
    EXPECT_NEAR (raw (processor, "master"), master, 1e-4f) << "through the parameter's normalised range";
    EXPECT_EQ (processor.undoManager.getUndoDescription(), "Load preset");

    ASSERT_TRUE (processor.undoManager.undo());
    EXPECT_FLOAT_EQ (raw (processor, "master"), -30.0f);
    EXPECT_EQ (processor.currentPresetIndex, -1) << "the whole previous sound, its name and index included";
    // Undo also restores the name the sound had before the load.
    EXPECT_EQ (processor.getPresetInfo().name, "Init");
}

TEST_F (ProcessorPresetsTest, SteppingWrapsAtBothEnds)
{
    // Stepping moves through order, not through the library. From an index in order it moves delta
    // places modulo the order's length; from one outside it (-1 or 2), +1 takes the first entry
    // and -1 the last. Example: 4 is at position 0, so delta -5 gives (0 - 5) mod 3 = 1, and delta
    // 7 gives 7 mod 3 = 1, both index 1.
    const std::vector<int> order { 4, 1, 7 };
    struct Case
    {
        int current, delta, expected;
    };
    const std::vector<Case> cases {
        { -1, 1, 4 },  { -1, -1, 7 }, { 7, 1, 4 },  { 4, -1, 7 }, { 1, 1, 7 },
        { 1, -1, 4 },  { 2, 1, 4 },   { 2, -1, 7 }, { 4, -5, 1 }, { 4, 7, 1 },
    };
    for (const auto& c : cases)
    {
        processor.currentPresetIndex = c.current;
        EXPECT_TRUE (processor.stepPreset (c.delta, order));
        EXPECT_EQ (processor.currentPresetIndex, c.expected) << c.current << " " << c.delta;
    }

    processor.currentPresetIndex = 3;
    for (int delta : { 1, -1 })
    {
        // A one-entry order lands on that entry in either direction.
        EXPECT_TRUE (processor.stepPreset (delta, { 3 }));
        EXPECT_EQ (processor.currentPresetIndex, 3);
    }
    // An empty order, or one holding only -2, gives false.
    EXPECT_FALSE (processor.stepPreset (1, {}));
    EXPECT_FALSE (processor.stepPreset (1, { -2 }));
}

TEST_F (ProcessorPresetsTest, SavingWritesAUserPresetAndSelectsIt)
{
    // Macros, a master level, one user-table frame of 0.25 and fx slots 0 and 9 swapped give each
    // section of the saved document something to carry.
    loadPresetInfo (processor, "Init", {}, {}, juce::StringArray ({ "Tone", "", "Space", "" }));
    setRaw (processor, "master", -12.0f);
    processor.userTables[0].frames.emplace_back ((size_t) UserTable::frameSize, 0.25f);
    processor.fxOrder[0] = 9;
    processor.fxOrder[9] = 0;
    processor.undoManager.beginNewTransaction ("Marker");
    // A user preset with the genre and name of a factory preset.
    const auto twin = processor.presetLibrary.presets.front();
    ASSERT_TRUE (twin.isFactory);

    // Reuses the first factory preset's genre and name, so the file goes to genre/name.svpreset in
    // the preset folder.
    const auto file = processor.savePreset (twin.name, twin.genre, "Stab");
    ASSERT_NE (file, juce::File());
    EXPECT_EQ (file, PresetLibrary::getPresetFolder().getChildFile (twin.genre + "/" + twin.name + ".svpreset"));
    // Saving opens no undo step, so Marker is still current.
    EXPECT_EQ (processor.undoManager.getCurrentTransactionName(), "Marker");

    const auto info = processor.getPresetInfo();
    EXPECT_EQ (info.name, twin.name);
    EXPECT_EQ (info.genre, twin.genre);
    EXPECT_EQ (info.category, "Stab");
    EXPECT_EQ (info.macros, juce::StringArray ({ "Tone", "", "Space", "" }));
    ASSERT_GE (processor.currentPresetIndex, 0);
    const auto& current = processor.presetLibrary.presets[(size_t) processor.currentPresetIndex];
    EXPECT_EQ (current.file, file) << "the saved file, not the factory preset of the same name";
    EXPECT_FALSE (current.isFactory);

    juce::var doc;
    ASSERT_TRUE (juce::JSON::parse (file.loadFileAsString(), doc).wasOk());
    juce::StringArray keys;
    for (const auto& m : doc.getDynamicObject()->getProperties())
        keys.add (m.name.toString());
    // The document's top-level keys must appear in exactly this order.
    EXPECT_EQ (keys, juce::StringArray ({ "format", "version", "name", "genre", "category", "author", "macros", "params", "extra" }));
    EXPECT_EQ ((int) doc["version"], 2);
    EXPECT_EQ (doc["author"].toString(), "User");
    EXPECT_DOUBLE_EQ ((double) doc["params"]["master"], -12.0);
    // The effect order is written by name: slot 0 now holds type 9, which is written as "reverb".
    EXPECT_EQ (doc["extra"]["fxOrder"][0].toString(), "reverb");
    EXPECT_TRUE (doc["extra"]["tables"].hasProperty ("a"));

    // Loading it into another processor gives the same sound.
    SylvorProcessor other;
    ASSERT_TRUE (other.loadLibraryPreset (processor.currentPresetIndex));
    EXPECT_FLOAT_EQ (raw (other, "master"), -12.0f);
    EXPECT_EQ (other.fxOrder[0], 9);
    ASSERT_EQ (other.userTables[0].frames.size(), 1u);
    // Sample 5 of the single frame reads back within 1e-4 of the 0.25 it was filled with.
    EXPECT_NEAR (other.userTables[0].frames[0][5], 0.25f, 1e-4f);

    // Saving again replaces it: one entry.
    ASSERT_EQ (processor.savePreset (twin.name, twin.genre, "Bass"), file);
    int matches = 0;
    for (const auto& e : processor.presetLibrary.presets)
        matches += (e.file == file) ? 1 : 0;
    EXPECT_EQ (matches, 1);
}

TEST_F (ProcessorPresetsTest, FailedSaveChangesNothing)
{
    // A file where the genre folder should be makes the folder impossible to create.
    const auto blocker = PresetLibrary::getPresetFolder().getChildFile ("Blocked");
    ASSERT_TRUE (blocker.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (blocker.replaceWithText ("not a folder"));

    // A non-default index shows that the failed save leaves the selection as it was.
    processor.currentPresetIndex = 2;
    const int entries = size();
    EXPECT_EQ (processor.savePreset ("New", "Blocked", "Lead"), juce::File());
    EXPECT_EQ (processor.getPresetInfo().name, "Init");
    EXPECT_EQ (processor.currentPresetIndex, 2);
    EXPECT_EQ (size(), entries);
}
