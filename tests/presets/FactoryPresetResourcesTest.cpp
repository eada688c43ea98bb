/*
 * Checks that preset files are embedded as named resources. Each file name becomes an
 * identifier-style resource name, with duplicates numbered in set order, and a lookup by that name
 * returns the file's bytes followed by a NUL. The fixture folder and the committed factory set
 * both go through this naming, and the tests compare names, original file names and bytes index by
 * index. Because a lookup matches names by hash alone, the tests also require every factory name
 * to have its own hash, and unknown names must give null with a size of zero. The parsed factory
 * list is checked to be built once and marked as factory.
 */
#include "presets/FactoryPresetResources.h"
#include "presets/PresetEntry.h"
#include "presets/PresetLibrary.h"
#include "presets/PresetResourceNames.h"
#include "tests/support/CommittedFactorySet.h"

#include "FixturePresetData.h"

#include <gtest/gtest.h>

#include <set>

using factoryset::PresetFile;

namespace
{
// Keeps the set order, which decides which duplicate gets the numbered suffix.
std::vector<std::string> fileNamesOf (const std::vector<PresetFile>& files)
{
    std::vector<std::string> names;
    for (const auto& file : files)
        names.push_back (file.fileName);
    return names;
}

// A different text with the same hash: raise one byte by 1 and lower the next by 31.
std::string hashTwin (std::string name)
{
    // Changes the first pair that allows it and returns an empty text when no pair does; for
    // "Velvet_Bass_svpreset" that pair is 'V' and 'e', giving "WFlvet_Bass_svpreset".
    for (size_t i = 0; i + 1 < name.size(); ++i)
        if (name[i] < 'z' && name[i + 1] - 31 >= '0')
        {
            ++name[i];
            name[i + 1] = (char) (name[i + 1] - 31);
            return name;
        }
    return {};
}
} // namespace

TEST (PresetResourceNames, FollowTheFileNamesInSetOrder)
{
    EXPECT_EQ (presetResourceHash ("Dancefloor_Hit_svpreset"), 0xc93b3c74u);
    EXPECT_EQ (presetResourceHash ("\xff"), 0xffffffffu) << "bytes above 127 count as negative";
    // Read from the expectations: spaces and dots become underscores, a hyphen is dropped, a
    // leading digit gets an underscore in front, and the second and third "Velvet Bass" become
    // "...svpreset2" and "...svpreset3".
    EXPECT_EQ (presetResourceNamesFor ({ "2-Step Organ Bass.svpreset", "Velvet Bass.svpreset", "Velvet Bass.svpreset",
                                         "Velvet Bass.svpreset", "808 Classic.svpreset", "A-B.C D.svpreset" }),
               (std::vector<std::string> { "_2Step_Organ_Bass_svpreset", "Velvet_Bass_svpreset", "Velvet_Bass_svpreset2",
                                           "Velvet_Bass_svpreset3", "_808_Classic_svpreset", "AB_C_D_svpreset" }));
}

// The fixture goes through the same build step as the factory set.
TEST (PresetResourceNames, TheBuildNamesTheFixtureAsExpected)
{
    const auto fixture = factoryset::readPresetFiles (juce::File (ORBLITH_SOURCE_DIR).getChildFile ("tests/presets/resource-fixture"));
    // The expected order is byte order of the path, so "Acid House/" precedes "Acid/" because a
    // space sorts before '/', and "Gate Pad 2" precedes "Gate Pad." for the same reason.
    const std::vector<std::string> paths { "Acid House/Jack Chord.svpreset", "Acid/Squelch Line.svpreset", "House/Deep Pad.svpreset",
                                           "House/Velvet Bass.svpreset",     "Techno/DEEP PAD.svpreset",   "Techno/Velvet Bass.svpreset",
                                           "Trance/Gate Pad 2.svpreset",     "Trance/Gate Pad.svpreset",   "Trap/808 Classic.svpreset",
                                           "UK Garage/2-Step Organ Bass.svpreset" };
    // Case is kept, so "DEEP PAD" in Techno does not clash with "Deep Pad" in House, while the
    // second "Velvet Bass" in set order gets the suffix 2.
    const std::vector<std::string> names { "Jack_Chord_svpreset",   "Squelch_Line_svpreset", "Deep_Pad_svpreset",
                                           "Velvet_Bass_svpreset",  "DEEP_PAD_svpreset",     "Velvet_Bass_svpreset2",
                                           "Gate_Pad_2_svpreset",   "Gate_Pad_svpreset",     "_808_Classic_svpreset",
                                           "_2Step_Organ_Bass_svpreset" };
    ASSERT_EQ (fixture.size(), paths.size());
    ASSERT_EQ (FixturePresetData::namedResourceListSize, (int) names.size());
    EXPECT_EQ (presetResourceNamesFor (fileNamesOf (fixture)), names);

    for (size_t i = 0; i < names.size(); ++i)
    {
        SCOPED_TRACE (names[i]);
        EXPECT_EQ (fixture[i].path(), paths[i]);
        EXPECT_EQ (std::string (FixturePresetData::namedResourceList[i]), names[i]);
        EXPECT_EQ (std::string (FixturePresetData::originalFilenames[i]), fixture[i].fileName);
        int size = -1;
        const char* data = FixturePresetData::getNamedResource (names[i].c_str(), size);
        ASSERT_NE (data, nullptr);
        EXPECT_EQ (std::string (data, (size_t) size), fixture[i].bytes);
        // Reads one byte past the reported size, where the resource holds a terminating NUL.
        EXPECT_EQ (data[size], 0);
    }

    // Names are compared by hash only: the lookup cannot tell a text of the same hash apart.
    int size = 0;
    EXPECT_EQ (FixturePresetData::getNamedResource (hashTwin ("Velvet_Bass_svpreset").c_str(), size),
               FixturePresetData::getNamedResource ("Velvet_Bass_svpreset", size));
    for (const char* other : { "velvet_bass_svpreset", "Deep_pad_svpreset", "Velvet Bass.svpreset", "2Step_Organ_Bass_svpreset" })
    {
        // A non-zero start shows that a failed lookup writes zero into the size rather than
        // leaving it.
        size = 7;
        EXPECT_EQ (FixturePresetData::getNamedResource (other, size), nullptr) << other;
        EXPECT_EQ (size, 0);
    }
}

TEST (FactoryPresetResources, EmbedEveryCommittedFileUnderItsName)
{
    const auto& files = factoryset::committedSet();
    ASSERT_EQ (presetResourceCount, 1216);
    ASSERT_EQ (files.size(), 1216u);
    const auto names = presetResourceNamesFor (fileNamesOf (files));

    std::set<std::uint32_t> hashes;
    for (int i = 0; i < presetResourceCount; ++i)
    {
        SCOPED_TRACE (files[(size_t) i].path());
        EXPECT_EQ (std::string (presetResourceNames[i]), names[(size_t) i]);
        EXPECT_EQ (std::string (presetResourceFileNames[i]), files[(size_t) i].fileName);
        // Lookup compares hashes only, so these 1216 distinct hashes are what let each name find
        // its own file.
        EXPECT_TRUE (hashes.insert (presetResourceHash (presetResourceNames[i])).second);

        int size = -1;
        const char* data = presetResourceLookup (presetResourceNames[i], size);
        ASSERT_NE (data, nullptr);
        ASSERT_EQ (size, (int) files[(size_t) i].bytes.size());
        EXPECT_EQ (std::string (data, (size_t) size), files[(size_t) i].bytes);
        EXPECT_EQ (data[size], 0) << "each text is followed by a NUL byte";
    }
    EXPECT_EQ (hashes.size(), 1216u);

    const std::string first = presetResourceNames[0];
    int size = 0;
    EXPECT_EQ (presetResourceLookup (hashTwin (first).c_str(), size), presetResourceLookup (first.c_str(), size));
    // A file name, a case change, an unknown name and the empty text must all miss.
    for (const auto& unknown : { juce::String (presetResourceFileNames[0]), juce::String (first).toLowerCase(),
                                 juce::String (first).toUpperCase(), juce::String ("Nothing_svpreset"), juce::String() })
    {
        size = 123;
        EXPECT_EQ (presetResourceLookup (unknown.toRawUTF8(), size), nullptr) << unknown;
        EXPECT_EQ (size, 0);
    }
    size = 123;
    EXPECT_EQ (presetResourceLookup (nullptr, size), nullptr);
    EXPECT_EQ (size, 0);
}

TEST (FactoryPresetResources, FactoryListIsParsedOnceAndMarkedAsFactory)
{
    const auto& factory = buildFactoryPresets();
    EXPECT_EQ ((int) factory.size(), presetResourceCount);
    // The same address on a second call shows the list is kept, not parsed again.
    EXPECT_EQ (&factory, &buildFactoryPresets());
    for (size_t i = 0; i < factory.size(); ++i)
    {
        const auto& entry = factory[i];
        EXPECT_TRUE (entry.isFactory);
        // Factory entries come from embedded data, so they carry no file on disk.
        EXPECT_EQ (entry.file, juce::File());
        EXPECT_EQ (entry.author, "Sylvor Factory");
        // The entry name is the original file name less its ".svpreset" extension.
        EXPECT_EQ (entry.name + ".svpreset", juce::String (presetResourceFileNames[i]));
    }
}
