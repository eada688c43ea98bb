#include "processor/SylvorProcessor.h"
#include "core/wavetable/FrameTools.h"
#include "presets/PresetLibrary.h"
#include "presets/PresetListing.h"
#include "tests/support/ScopedTestHome.h"

#include <gtest/gtest.h>

namespace
{
juce::String listingPresetText (const juce::String& name, const juce::String& genre, const juce::String& category,
                                const juce::String& rest = {})
{
    return R"({"format": "sylvor-preset", "version": 2, "name": ")" + name + R"(", "genre": ")" + genre + R"(", "category": ")"
           + category + R"(", "author": "User", "macros": ["A", "B", "C", "D"])" + rest + "}";
}

void writeListingFile (const juce::File& file, const juce::String& text)
{
    ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (file.replaceWithText (text));
}

// Everything the list holds of every entry, in order.
juce::StringArray listed (const std::vector<PresetEntry>& entries)
{
    juce::StringArray rows;
    for (const auto& e : entries)
        rows.add (e.genre + "|" + e.category + "|" + e.name + "|" + e.author + "|" + (e.isFactory ? "factory" : "user") + "|"
                  + e.file.getFullPathName());
    return rows;
}

class PresetListingTest : public ::testing::Test
{
protected:
    ScopedTestHome home;
    juce::File folder = PresetLibrary::getPresetFolder();
};

// Heads as our writer makes them and as a hand or another program might: the scan takes the listed
// members from the head when it can tell, and otherwise leaves the decision to the whole parse,
// which lists the same thing the library always listed.
TEST (PresetHead, ReadsTheListedMembersOrDefersToTheWholeParse)
{
    struct Case
    {
        const char* what;
        std::string text;
        bool fromHead;   // the head alone decides
        bool preset;     // listed at all
        const char* name;
        const char* genre;
    };
    const std::vector<Case> cases {
        { "our writer's head", listingPresetText ("Pad", "House", "Pads", R"(, "params": {"master": 0.5})").toStdString(), true, true, "Pad", "House" },
        { "escapes and the other quote", R"({"format": "sylvor-preset", "name": "A \"quoted\" \u00e9", "genre": 'Dub', "category": "X", "author": ""})", true, true, "A \"quoted\" \xc3\xa9", "Dub" },
        { "members after the sound", R"({"format": "sylvor-preset", "params": {"master": 1}, "name": "Late", "genre": "G", "category": "C", "author": "A"})", true, true, "Late", "G" },
        { "a listed member missing", R"({"format": "sylvor-preset", "name": "N", "genre": "G", "category": "C"})", false, true, "N", "G" },
        { "a member listed twice", R"({"format": "sylvor-preset", "name": "One", "name": "Two", "genre": "G", "category": "C", "author": "A"})", false, true, "Two", "G" },
        { "a number for a name", R"({"format": "sylvor-preset", "name": 12, "genre": "G", "category": "C", "author": "A"})", false, true, "12", "G" },
        { "another format", R"({"format": "sylvor-state", "name": "N", "genre": "G", "category": "C", "author": "A"})", false, false, "", "" },
        { "not an object", R"(["sylvor-preset"])", false, false, "", "" },
        { "broken before the listing", R"({"format": "sylvor-preset", "name": "N", "genre" "G"})", false, false, "", "" },
        { "invalid UTF-8 in a listed member", "{\"format\": \"sylvor-preset\", \"name\": \"\xd5\", \"genre\": \"G\", \"category\": \"C\", \"author\": \"A\"}", false, false, "", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        PresetEntry fromHead;
        EXPECT_EQ (readPresetHead (c.text.data(), c.text.size(), fromHead), c.fromHead);

        PresetEntry entry;
        const auto text = juce::String::fromUTF8 (c.text.data(), (int) c.text.size());
        ASSERT_EQ (readPresetListing (text, entry), c.preset);
        if (! c.preset)
            continue;
        EXPECT_EQ (entry.name, juce::String::fromUTF8 (c.name));
        EXPECT_EQ (entry.genre, c.genre);
        EXPECT_TRUE (entry.json.isEmpty());   // the sound stays in the document

        // Whatever the head scan decides, the whole parse agrees on what the list shows.
        PresetEntry parsed;
        ASSERT_TRUE (parsePresetEntry (text, parsed));
        EXPECT_EQ (entry.name, parsed.name);
        EXPECT_EQ (entry.genre, parsed.genre);
        EXPECT_EQ (entry.category, parsed.category);
        EXPECT_EQ (entry.author, parsed.author);
    }
}

// The scan lists a file from its head and never parses the sound: a file whose sound is damaged
// past the head is listed, and only its load finds the damage (and changes nothing).
TEST_F (PresetListingTest, TheScanReadsTheHeadAndTheLoadReadsTheSound)
{
    const auto damaged = folder.getChildFile ("Damaged.svpreset");
    writeListingFile (damaged, listingPresetText ("Damaged", "House", "Bass", R"(, "params": {"master": 0.5})"));
    const auto fine = folder.getChildFile ("Fine.svpreset");
    writeListingFile (fine, listingPresetText ("Fine", "House", "Bass", R"(, "params": {"master": 0.25})"));

    SylvorProcessor processor;
    auto& library = processor.presetLibrary;
    const int damagedIndex = library.indexOf ("House", "Damaged");
    const int fineIndex = library.indexOf ("House", "Fine");
    ASSERT_GE (damagedIndex, 0);
    ASSERT_GE (fineIndex, 0);
    for (const auto& e : library.presets)
        EXPECT_EQ (e.json.isEmpty(), ! e.isFactory) << e.name;

    // A file damaged since the scan loads nothing and changes nothing.
    writeListingFile (damaged, listingPresetText ("Damaged", "House", "Bass", R"(, "params": {"master": )") + juce::String::repeatedString ("[", 100000));
    const auto before = processor.writeState();
    EXPECT_FALSE (processor.loadLibraryPreset (damagedIndex));
    EXPECT_EQ (processor.writeState(), before);

    // The load reads the file as it is now.
    writeListingFile (fine, listingPresetText ("Fine", "House", "Bass", R"(, "params": {"master": 0.75})"));
    ASSERT_TRUE (processor.loadLibraryPreset (fineIndex));
    EXPECT_FLOAT_EQ (processor.rawValues[(size_t) ParamIndex::master]->load(), 0.75f);

    // A file gone since the scan loads nothing.
    ASSERT_TRUE (fine.deleteFile());
    EXPECT_FALSE (processor.loadLibraryPreset (fineIndex));
}

// Saves add or replace their one entry; the list afterwards is exactly what a full scan of the
// folder lists, in the same order, whatever the name sorts next to.
TEST_F (PresetListingTest, ASaveListsWhatAFullScanLists)
{
    writeListingFile (folder.getChildFile ("House/Bass/Alpha.svpreset"), listingPresetText ("Alpha", "House", "Bass"));
    writeListingFile (folder.getChildFile ("Sub/Zed.svpreset"), listingPresetText ("Zed", "Ambient", "Pads"));
    writeListingFile (folder.getChildFile ("Broken.svpreset"), "{ not json");

    SylvorProcessor processor;
    UserTable table;
    table.frames = { harmonicsToFrame ({ 1.0f }), harmonicsToFrame ({ 0.5f, 0.5f }) };
    processor.setUserTable (1, std::move (table));

    struct Save
    {
        const char* name;
        const char* genre;
        const char* category;
    };
    for (const Save& save : { Save { "Beta", "House", "Bass" }, Save { "aardvark", "House", "Bass" }, Save { "Beta", "House", "Lead" },
                              Save { "Alpha", "House", "Keys" }, Save { "Zed", "Ambient", "Pads" }, Save { "New 2", "Techno", "Bass" },
                              Save { "New 10", "Techno", "Bass" } })
    {
        SCOPED_TRACE (save.name);
        const auto file = processor.savePreset (save.name, save.genre, save.category);
        ASSERT_NE (file, juce::File());

        PresetLibrary scanned;
        scanned.rescan();
        EXPECT_EQ (listed (processor.presetLibrary.presets), listed (scanned.presets));
        ASSERT_GE (processor.currentPresetIndex, 0);
        EXPECT_EQ (processor.presetLibrary.presets[(size_t) processor.currentPresetIndex].file, file);
    }

    // A saved preset loads back with its table.
    const int index = processor.presetLibrary.indexOf ("Techno", "New 10");
    processor.setUserTable (1, UserTable {});
    ASSERT_TRUE (processor.loadLibraryPreset (index));
    EXPECT_EQ (processor.userTables[1].frames.size(), 2u);
}
// A save writes the state's members as the state's own text holds them, to the character: the
// parameters and the extra (tables with values of every size, shapes, order).
TEST_F (PresetListingTest, ASavedPresetHoldsTheStateAsItsTextHoldsIt)
{
    SylvorProcessor processor;
    processor.rawValues[(size_t) ParamIndex::master]->store (0.123456789f);
    UserTable table;
    table.frames = { harmonicsToFrame ({ 1.0f, 1.0e-7f, 0.333333f }), harmonicsToFrame ({ 0.5f, 0.0f, 0.25f, 1.0e-30f }) };
    table.frames[1][5] = 3.0e-41f;   // a subnormal sample
    processor.setUserTable (2, std::move (table));

    const auto file = processor.savePreset ("Exact", "House", "Bass");
    ASSERT_NE (file, juce::File());
    const auto saved = juce::JSON::parse (file.loadFileAsString());
    const auto state = juce::JSON::parse (processor.writeState());
    for (const char* member : { "params", "extra" })
        EXPECT_EQ (juce::JSON::toString (saved[member], true, 15), juce::JSON::toString (state[member], true, 15)) << member;
}

// A preset file cut short (a copy or a save broken off) is left out of the list, whether it is
// shorter than the head the scan reads or far longer; whole files keep their quick listing from
// the head and the last bytes, whatever lies between.
TEST_F (PresetListingTest, FilesCutShortAreLeftOut)
{
    SylvorProcessor processor;
    UserTable table;
    for (int f = 0; f < 8; ++f)
        table.frames.push_back (harmonicsToFrame ({ 1.0f, 0.5f / (float) (f + 1), 0.25f }));
    processor.setUserTable (0, std::move (table));
    const auto bigFile = processor.savePreset ("Big", "House", "Bass");
    ASSERT_NE (bigFile, juce::File());
    const auto big = bigFile.loadFileAsString();
    const auto small = listingPresetText ("Small", "House", "Bass", R"(, "params": {"master": 0.25, "glide": 0.1}, "extra": {"fxOrder": [0, 1]})");
    ASSERT_GT (big.getNumBytesAsUTF8(), 32768u);
    ASSERT_LT (small.getNumBytesAsUTF8(), 16384u);
    ASSERT_TRUE (bigFile.deleteFile());

    struct Row
    {
        const char* name;
        juce::String text;
        bool listed;
    };
    // The document without its own closing bracket: it still ends in the last member's.
    const auto body = big.substring (0, big.lastIndexOf ("}")).trimEnd();
    ASSERT_TRUE (body.endsWith ("}"));
    const Row rows[] {
        { "Big", big, true },
        { "Big with white space after it", big + "\r\n\r\n  ", true },
        { "Big with bytes after it", big + " % trailing notes", true },
        { "Big cut in half", big.substring (0, big.length() / 2), false },
        { "Big cut within the head", big.substring (0, 9000), false },
        { "Big cut near its end", big.substring (0, big.length() - 12), false },
        { "Small", small, true },
        { "Small cut in half", small.substring (0, small.length() / 2), false },
        { "Small cut by one", small.substring (0, small.length() - 1), false },
        // Whole-looking files are not parsed to the end: one that lost just its own closing bracket
        // still ends in one and lists; its load fails (and the editor says why).
        { "Big without its last bracket", body, true },
    };
    for (const auto& row : rows)
        writeListingFile (folder.getChildFile (juce::String (row.name) + ".svpreset"),
                          row.text.replace ("\"Big\"", "\"" + juce::String (row.name) + "\"").replace ("\"Small\"", "\"" + juce::String (row.name) + "\""));

    PresetLibrary library;
    library.rescan();
    for (const auto& row : rows)
        EXPECT_EQ (library.indexOf ("House", row.name) >= 0, row.listed) << row.name;

    SylvorProcessor loader;
    for (const auto& row : rows)
        if (const int index = loader.presetLibrary.indexOf ("House", row.name); index >= 0)
            EXPECT_EQ (loader.loadLibraryPreset (index), juce::String (row.name) != "Big without its last bracket") << row.name;
}
} // namespace
