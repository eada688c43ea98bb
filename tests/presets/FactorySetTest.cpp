/*
 * Checks the committed factory set file by file against what it is made of. The tests cover counts
 * per category, per genre and per genre-and-category cell of the quota table. They also check that
 * names are unique within a genre, that exactly 73 names are shared across genres, and that paths
 * stay distinct when case is ignored. Each file must have a fixed byte form and key layout. The
 * byte form is checked by a scanner of its own rather than by the writer, so any writer change
 * that alters bytes fails here.
 */
#include "core/Parameters.h"
#include "generator/FactoryQuota.h"
#include "generator/FactorySelection.h"
#include "generator/GenreTable.h"
#include "tests/support/CommittedFactorySet.h"
#include "tests/support/DocumentHelpers.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using factoryset::committedSet;
using factoryset::PresetFile;

namespace
{
juce::var parsed (const PresetFile& file)
{
    juce::var document;
    EXPECT_TRUE (juce::JSON::parse (juce::String (file.bytes), document).wasOk()) << file.path();
    return document;
}

// The byte form of a factory file, checked without the writer: no byte-order mark, ASCII, CRLF
// only, one space of indentation per open brace or bracket, no line break after the final "}".
std::string formProblem (const std::string& bytes)
{
    // An empty text fails here before either pass reads a byte.
    if (bytes.empty() || bytes.front() != '{' || bytes.back() != '}')
        return "does not start with { and end with }";
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        const auto c = (unsigned char) bytes[i];
        // Tabs and every other control byte fail, as does any byte above 127.
        if (c >= 0x80 || (c < 0x20 && c != '\r' && c != '\n'))
            return "byte " + std::to_string (c) + " at " + std::to_string (i);
        // Together with the next check, this makes every line break exactly CR LF.
        if (c == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))
            return "a CR without LF at " + std::to_string (i);
        if (c == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            return "an LF without CR at " + std::to_string (i);
    }

    // depth is the number of brackets open before the current line; start is where that line
    // begins.
    int depth = 0;
    size_t start = 0;
    while (start < bytes.size())
    {
        auto end = bytes.find ("\r\n", start);
        if (end == std::string::npos)
            end = bytes.size();
        const auto line = bytes.substr (start, end - start);
        const auto indent = line.find_first_not_of (' ');
        const bool closes = indent != std::string::npos && (line[indent] == '}' || line[indent] == ']');
        // A line is indented by depth spaces, or one less when it starts with a closer: in `
        // "params": {` at depth 1 the indent is 1, its members sit at 2, and its closing ` }` sits
        // at 2 - 1 = 1.
        if ((int) indent != depth - (closes ? 1 : 0))
            return "line \"" + line + "\" is indented by " + std::to_string (indent);
        // Names and labels hold no brackets, so counting them outside strings is enough here.
        bool inString = false;
        for (size_t i = 0; i < line.size(); ++i)
        {
            // Skipping the byte after a backslash keeps an escaped quote from ending the string.
            if (line[i] == '\\')
                ++i;
            else if (line[i] == '"')
                inString = ! inString;
            else if (! inString && (line[i] == '{' || line[i] == '['))
                ++depth;
            else if (! inString && (line[i] == '}' || line[i] == ']'))
                --depth;
        }
        // Steps over the CR LF; on the last line end equals the size, so start passes it and the
        // loop stops.
        start = end + 2;
    }
    // An empty text means no problem, which is what the form test compares with.
    return depth == 0 ? std::string() : "unbalanced";
}
} // namespace

TEST (FactorySet, CountsPerCategoryAndGenreAreTheSetsMakeUp)
{
    // The category figures below sum to 1216, and so does the genre table, over 79 genres.
    ASSERT_EQ (committedSet().size(), 1216u);

    std::map<std::string, int> perCategory, perGenre;
    std::map<std::string, std::set<std::string>> categoriesOfGenre;
    std::map<std::pair<std::string, std::string>, int> perCell;
    for (const auto& file : committedSet())
    {
        const auto category = parsed (file)["category"].toString().toStdString();
        ++perCategory[category];
        ++perGenre[file.genre];
        ++perCell[{ file.genre, category }];
        categoriesOfGenre[file.genre].insert (category);
    }

    EXPECT_EQ (perCategory, (std::map<std::string, int> { { "Bass", 410 }, { "Lead", 185 }, { "Stab", 137 }, { "Pad", 111 },
                                                           { "FX", 97 },    { "Pluck", 91 }, { "Arp", 67 },   { "Bell", 55 },
                                                           { "Keys", 40 },  { "Chord", 23 } }));

    // Genres are grouped by their count; the loop below turns this into a count per genre.
    const std::map<int, std::vector<std::string>> genresOfSize {
        { 23, { "Melodic Techno", "Techno", "Trance" } },
        { 22, { "Deep House", "House" } },
        { 21, { "Big Room", "Progressive House", "Tech House" } },
        { 20, { "Afro House", "Amapiano", "Bass House", "Dubstep", "Future Bass", "Future House", "Nu-Disco", "Psytrance", "Synthwave" } },
        { 19, { "Electro House", "Hard Techno", "Hardstyle", "UK Garage" } },
        { 18, { "Drum & Bass", "Liquid DnB", "Minimal", "Neurofunk", "Riddim", "Trap" } },
        { 17, { "Acid", "Breakbeat" } },
        { 16, { "Jersey Club", "Jump Up" } },
        { 15, { "Melodic House", "Moombahton", "Organic House", "Progressive Trance" } },
        { 14, { "Disco", "French House", "Indie Dance", "Melodic Dubstep", "Peak Time Techno", "Stutter House", "Tech Trance",
                "Tropical House", "Wave" } },
        { 13, { "90s Rave", "Acid House", "Chicago House", "Color Bass", "Detroit Techno", "Eurodance", "Funky House", "Goa",
                "Happy Hardcore", "Hard Dance", "Hyperpop Club", "Hypnotic Techno", "Industrial Techno", "Italo Disco",
                "Jackin House", "Slap House" } },
        { 12, { "Dark Psy", "Dub Techno", "Electro", "Grime", "Halftime", "Jungle", "Lo-Fi House", "Midtempo", "UK Hardcore" } },
        { 11, { "Baile Funk", "Bassline", "Big Beat", "Gabber", "Gqom", "Phonk", "Reggaeton", "UK Funky" } },
        { 10, { "Baltimore Club", "Footwork" } },
    };
    std::map<std::string, int> expectedPerGenre;
    for (const auto& [size, genres] : genresOfSize)
        for (const auto& genre : genres)
            expectedPerGenre[genre] = size;
    EXPECT_EQ (perGenre, expectedPerGenre);
    // Equal sizes, together with every listed genre being present, make the genre names and the
    // genres in the set the same set.
    EXPECT_EQ (std::set<std::string> (sv::genreNames().begin(), sv::genreNames().end()).size(), perGenre.size());
    for (const auto& genre : sv::genreNames())
        EXPECT_EQ (perGenre.count (genre), 1u) << genre;

    for (const auto& [genre, categories] : categoriesOfGenre)
    {
        // Each genre covers between 3 and 8 categories.
        EXPECT_GE (categories.size(), 3u) << genre;
        EXPECT_LE (categories.size(), 8u) << genre;
    }

    // And cell by cell, the quota table the set was made from.
    std::string error;
    const auto quota = sv::parseFactoryQuota (factoryset::quotaFile().loadFileAsString().toStdString(), error);
    ASSERT_TRUE (quota.has_value()) << error;
    for (const auto& row : quota->rows)
        for (size_t c = 0; c < quota->categories.size(); ++c)
            EXPECT_EQ (perCell[std::make_pair (row.genre, quota->categories[c])], row.counts[c]) << row.genre << " " << quota->categories[c];
}

TEST (FactorySet, NamesAreUniquePerGenreAndExactly73AreShared)
{
    std::map<std::string, std::set<std::string>> genresOfName;
    for (const auto& file : committedSet())
    {
        const auto document = parsed (file);
        SCOPED_TRACE (file.path());
        EXPECT_EQ (document["name"].toString().toStdString(), file.name());
        EXPECT_EQ (document["genre"].toString().toStdString(), file.genre);
        EXPECT_TRUE (sv::isFactoryPresetName (file.name()));
        // The insert fails on a second file of the same name in one genre.
        EXPECT_TRUE (genresOfName[file.name()].insert (file.genre).second);
    }

    int shared = 0;
    for (const auto& [name, genres] : genresOfName)
        shared += genres.size() > 1 ? 1 : 0;
    // Counts each name found in more than one genre once, however many genres share it.
    EXPECT_EQ (shared, 73);

    // Case variants would collide on a file system that ignores case.
    std::set<std::string> folded;
    for (const auto& file : committedSet())
        EXPECT_TRUE (folded.insert (juce::String (file.path()).toLowerCase().toStdString()).second) << file.path();
}

TEST (FactorySet, EveryFileIsInTheExactFactoryForm)
{
    const auto& table = parameterTable();
    for (const auto& file : committedSet())
    {
        SCOPED_TRACE (file.path());
        EXPECT_EQ (formProblem (file.bytes), "");
        const auto document = parsed (file);
        // The comparison includes order, so the keys must appear in exactly this sequence.
        EXPECT_EQ (testdoc::keysOf (document),
                   juce::StringArray ({ "format", "version", "name", "genre", "category", "author", "macros", "params" }));
        EXPECT_EQ (document["format"].toString(), "sylvor-preset");
        // The version must be a JSON integer; a written 1.0 parses as a double and fails here.
        EXPECT_TRUE (document["version"].isInt());
        EXPECT_EQ ((int) document["version"], 1);
        EXPECT_EQ (document["author"].toString(), "Sylvor Factory");
        ASSERT_TRUE (document["macros"].isArray());
        ASSERT_EQ (document["macros"].size(), 4);
        for (const auto& label : *document["macros"].getArray())
            EXPECT_TRUE (label.isString());

        // Parameters the program knows, choices by their ids, the levelled master last.
        const auto keys = testdoc::keysOf (document["params"]);
        ASSERT_FALSE (keys.isEmpty());
        EXPECT_EQ (keys[keys.size() - 1], "master");
        for (const auto& key : keys)
        {
            const int index = parameterIndexOf (key);
            // Every key must name a known parameter.
            ASSERT_GE (index, 0) << key;
            const auto& value = document["params"][juce::Identifier (key)];
            const auto& info = table[(size_t) index];
            // A choice is stored as the text id of one of its choices; every other kind is stored
            // as a number, integer or not.
            if (info.kind == ParamKind::Choice)
                EXPECT_TRUE (std::any_of (info.choices.begin(), info.choices.end(),
                                          [&] (const ParamChoice& c) { return c.id == value.toString(); }))
                    << key << " = " << value.toString();
            else
                EXPECT_TRUE (value.isDouble() || value.isInt()) << key;
        }
    }
}
