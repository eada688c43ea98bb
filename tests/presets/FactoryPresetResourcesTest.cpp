#include "presets/FactoryPresetResources.h"
#include "presets/PresetEntry.h"
#include "presets/PresetLibrary.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// The resource name scheme, re-derived from a file name.
juce::String resourceNameOf (const juce::String& fileName)
{
    auto name = fileName.replaceCharacters (". ", "__").removeCharacters ("-");
    if (juce::CharacterFunctions::isDigit (name[0]))
        name = "_" + name;
    return name;
}

juce::File sourcePresetFolder()
{
    return juce::File (ORBLITH_SOURCE_DIR).getChildFile ("resources/presets");
}
} // namespace

TEST (FactoryPresetResourcesTest, NamesFollowTheFileNamesInSetOrder)
{
    ASSERT_GT (presetResourceCount, 0);
    std::map<juce::String, int> seen;
    for (int i = 0; i < presetResourceCount; ++i)
    {
        auto expected = resourceNameOf (presetResourceFileNames[i]);
        if (const int n = ++seen[expected]; n > 1)
            expected << n;
        EXPECT_EQ (juce::String (presetResourceNames[i]), expected);
    }

    // Set order: relative path compared byte by byte, so "Acid House/" comes before "Acid/".
    juce::StringArray paths;
    for (const auto& file : sourcePresetFolder().findChildFiles (juce::File::findFiles, true, "*.svpreset"))
        paths.add (file.getRelativePathFrom (sourcePresetFolder()));
    std::sort (paths.begin(), paths.end(),
               [] (const juce::String& a, const juce::String& b) { return std::strcmp (a.toRawUTF8(), b.toRawUTF8()) < 0; });
    ASSERT_EQ (paths.size(), presetResourceCount);
    for (int i = 0; i < presetResourceCount; ++i)
        EXPECT_EQ (paths[i].fromLastOccurrenceOf ("/", false, false), juce::String (presetResourceFileNames[i]));
}

TEST (FactoryPresetResourcesTest, LookupHashesTheNameAndRefusesUnknownNames)
{
    // h = h * 31 + byte, wrapping at 32 bits.
    auto hash = [] (const char* s)
    {
        uint32_t h = 0;
        for (; *s != 0; ++s)
            h = h * 31u + (uint32_t) (int) *s;
        return h;
    };
    EXPECT_EQ (hash ("Dancefloor_Hit_svpreset"), 0xc93b3c74u);

    for (int i = 0; i < presetResourceCount; ++i)
    {
        int size = -1;
        const char* data = presetResourceLookup (presetResourceNames[i], size);
        ASSERT_NE (data, nullptr) << presetResourceNames[i];
        EXPECT_GT (size, 0);
        EXPECT_EQ (data[size], 0) << "text is followed by a NUL byte";
    }

    for (const char* unknown : { "Velvet Bass.svpreset", "velvet_bass_svpreset", "Nothing_svpreset", "", (const char*) nullptr })
    {
        int size = 123;
        EXPECT_EQ (presetResourceLookup (unknown, size), nullptr);
        EXPECT_EQ (size, 0);
    }
}

TEST (FactoryPresetResourcesTest, EveryTextIsAFactoryDocumentNamedAfterItsFile)
{
    std::map<juce::String, juce::String> genreOfPath;
    for (const auto& file : sourcePresetFolder().findChildFiles (juce::File::findFiles, true, "*.svpreset"))
        genreOfPath[file.getParentDirectory().getFileName() + "/" + file.getFileName()] = file.getParentDirectory().getFileName();

    juce::StringArray keys;
    for (int i = 0; i < presetResourceCount; ++i)
    {
        int size = 0;
        const char* data = presetResourceLookup (presetResourceNames[i], size);
        const auto text = juce::String::fromUTF8 (data, size);
        SCOPED_TRACE (presetResourceFileNames[i]);

        juce::var doc;
        ASSERT_TRUE (juce::JSON::parse (text, doc).wasOk());
        juce::StringArray members;
        for (const auto& m : doc.getDynamicObject()->getProperties())
            members.add (m.name.toString());
        EXPECT_EQ (members, juce::StringArray ({ "format", "version", "name", "genre", "category", "author", "macros", "params" }));
        EXPECT_EQ (doc["format"].toString(), "sylvor-preset");
        EXPECT_EQ ((int) doc["version"], 1);
        EXPECT_EQ (doc["author"].toString(), "Sylvor Factory");
        EXPECT_EQ (doc["macros"].size(), 4);

        const juce::String fileName (presetResourceFileNames[i]);
        EXPECT_EQ (doc["name"].toString() + ".svpreset", fileName);
        const auto path = doc["genre"].toString() + "/" + fileName;
        EXPECT_EQ (genreOfPath.count (path), 1u) << path;
        EXPECT_TRUE (keys.addIfNotAlreadyThere (path));

        // The stored form: ASCII, CRLF only, one-space indentation, no final line break.
        for (int k = 0; k < size; ++k)
        {
            ASSERT_LT ((unsigned char) data[k], 0x80);
            if (data[k] == '\n')
                ASSERT_TRUE (k > 0 && data[k - 1] == '\r');
        }
        EXPECT_TRUE (text.startsWith ("{\r\n \"format\": \"sylvor-preset\""));
        EXPECT_TRUE (text.endsWith ("\r\n}"));

        PresetEntry entry;
        EXPECT_TRUE (parsePresetEntry (text, entry));
    }
}

TEST (FactoryPresetResourcesTest, FactoryListIsParsedOnceAndMarkedAsFactory)
{
    const auto& factory = buildFactoryPresets();
    EXPECT_EQ ((int) factory.size(), presetResourceCount);
    EXPECT_EQ (&factory, &buildFactoryPresets());
    for (const auto& entry : factory)
    {
        EXPECT_TRUE (entry.isFactory);
        EXPECT_EQ (entry.file, juce::File());
        EXPECT_EQ (entry.author, "Sylvor Factory");
    }
}
