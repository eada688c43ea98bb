/*
 * Tests the fixed tables the generator reads: the genre table with each genre's profile and
 * recipe, the archetype registry keyed by archetype name, the role menu, and the category and mood
 * word lists used to build names. Spot rows pin exact values at chosen indexes. Whole-table checks
 * tie the tables together: each recipe token must name a registered archetype with a positive
 * weight, each archetype must appear in some recipe, and each mood and role must have a word list.
 */
#include "generator/ArchetypeRegistry.h"
#include "generator/GeneratorRoles.h"
#include "generator/GenreTable.h"
#include "generator/NameWords.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

using namespace sv;

TEST (GenreTable, OrderProfilesAndRecipesOfSpotRows)
{
    const auto& table = genreTable();
    ASSERT_EQ (table.size(), 79u);

    struct Row { size_t index; const char* name; double dark, grit, space, width; const char* mood; double stutter; const char* recipe; };
    // Eight rows spread across the table, including the first (index 0) and the last (index 78 of
    // 79).
    const Row rows[] = {
        { 0, "House", 0.4, 0.2, 0.4, 0.5, "warm", 0, "organ:2 pluckbass:2 sub:1 stab:3 keys:2 pad:2 pluck:2 vocal:1 fx:1" },
        { 9, "Amapiano", 0.4, 0.15, 0.45, 0.4, "warm", 0, "logdrum:5 keys:3 pad:2 bell:2 sub:1 pluck:2" },
        { 22, "Stutter House", 0.4, 0.3, 0.55, 0.6, "glitch", 0.6, "chord:3 pad:2 pluck:3 sub:2 vocal:2 arp:2" },
        { 29, "Acid", 0.5, 0.5, 0.35, 0.3, "rave", 0, "acid:8 sub:1 arp:2 fx:1" },
        { 32, "Industrial Techno", 0.85, 0.9, 0.4, 0.3, "industrial", 0.35, "sub:3 stab:3 screech:2 acid:2 fx:3" },
        { 47, "Gabber", 0.6, 0.95, 0.3, 0.4, "aggressive", 0, "screech:3 hoover:3 sub:2 stab:2 fx:1" },
        { 57, "Drum & Bass", 0.5, 0.5, 0.4, 0.5, "rave", 0, "reese:4 sub:2 stab:2 hoover:1 pad:1 growl:1 fx:2" },
        { 78, "Hyperpop Club", 0.2, 0.6, 0.4, 0.8, "glitch", 0.6, "supersaw:2 vocal:3 808:2 bell:2 chord:2 fx:2" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        const auto& entry = table[row.index];
        EXPECT_EQ (entry.name, row.name);
        EXPECT_EQ (entry.profile.dark, row.dark);
        EXPECT_EQ (entry.profile.grit, row.grit);
        EXPECT_EQ (entry.profile.space, row.space);
        EXPECT_EQ (entry.profile.width, row.width);
        EXPECT_STREQ (entry.profile.mood, row.mood);
        EXPECT_EQ (entry.profile.stutter, row.stutter);
        EXPECT_STREQ (entry.profile.recipe, row.recipe);
    }

    const auto& names = genreNames();
    ASSERT_EQ (names.size(), table.size());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ (names[i], table[i].name);
    // The same address on a second call shows that genreNames returns one stored vector rather
    // than building a new one each time.
    EXPECT_EQ (&names, &genreNames()) << "built once";
}

// Whole-table properties that a slip in transcription would break.
TEST (GenreTable, EveryRecipeNamesRegisteredArchetypesWithPositiveWeights)
{
    const auto& registry = archetypeRegistry();
    std::set<std::string> used, names, moods;
    int stuttering = 0;
    for (const auto& entry : genreTable())
    {
        SCOPED_TRACE (entry.name);
        EXPECT_TRUE (names.insert (entry.name).second) << "duplicate genre";
        moods.insert (entry.profile.mood);
        stuttering += entry.profile.stutter > 0 ? 1 : 0;
        for (double v : { entry.profile.dark, entry.profile.grit, entry.profile.space, entry.profile.width, entry.profile.stutter })
        {
            EXPECT_GE (v, 0.0);
            EXPECT_LE (v, 1.0);
        }

        // A recipe is space-separated key:weight tokens; for example, acid:8 gives key acid and
        // weight 8.
        std::istringstream tokens (entry.profile.recipe);
        std::string token;
        while (tokens >> token)
        {
            const auto colon = token.find (':');
            // A token without a colon ends the test, because the substr calls below need the
            // colon's position.
            ASSERT_NE (colon, std::string::npos) << token;
            const auto key = token.substr (0, colon);
            EXPECT_EQ (registry.count (key), 1u) << token;
            // std::stoi throws if the weight does not start with a number, which also fails the
            // test.
            EXPECT_GT (std::stoi (token.substr (colon + 1)), 0) << token;
            used.insert (key);
        }
    }
    // Nineteen genres have a stutter above zero, and twelve distinct moods occur, each of which
    // must have a word list.
    EXPECT_EQ (stuttering, 19);
    EXPECT_EQ (moods.size(), 12u);
    // Every key was already checked as registered, so equal sizes mean every archetype is used by
    // some recipe.
    EXPECT_EQ (used.size(), registry.size()) << "every archetype occurs in some recipe";
    for (const auto& mood : moods)
        EXPECT_EQ (moodWords().count (mood), 1u) << mood;
}

TEST (ArchetypeRegistry, KeysInByteOrderWithTheirRoles)
{
    const auto& registry = archetypeRegistry();
    ASSERT_EQ (registry.size(), 23u);
    // The registry iterates in byte order of its keys, so 808 comes before any key that starts
    // with a letter.
    EXPECT_EQ (registry.begin()->first, "808");

    std::vector<std::string> keys;
    std::map<std::string, int> perRole;
    for (const auto& [key, archetype] : registry)
    {
        keys.push_back (key);
        ++perRole[archetype.role];
        EXPECT_TRUE (static_cast<bool> (archetype.make)) << key;
        EXPECT_EQ (categoryWords().count (archetype.role), 1u) << key;
    }
    const std::vector<std::string> expectedKeys { "808", "acid", "arp", "bell", "brass", "chord", "fx", "growl",
                                                  "hoover", "keys", "logdrum", "monolead", "organ", "pad", "pluck",
                                                  "pluckbass", "reese", "screech", "stab", "sub", "supersaw",
                                                  "vocal", "wobble" };
    EXPECT_EQ (keys, expectedKeys);
    // Nine Bass and six Lead archetypes, plus one for each of the other eight roles, make the
    // registry's 23.
    EXPECT_EQ (perRole["Bass"], 9);
    EXPECT_EQ (perRole["Lead"], 6);
    for (const char* single : { "Pad", "Pluck", "Keys", "Chord", "Stab", "Arp", "Bell", "FX" })
        EXPECT_EQ (perRole[single], 1) << single;

    struct Row { const char* key; const char* role; };
    // Spot roles for keys whose role differs from the key itself.
    for (const auto& row : { Row { "logdrum", "Bass" }, Row { "organ", "Bass" }, Row { "brass", "Lead" },
                             Row { "vocal", "Lead" }, Row { "fx", "FX" }, Row { "chord", "Chord" } })
        EXPECT_EQ (registry.at (row.key).role, row.role) << row.key;
}

TEST (GeneratorRoles, MenuOrder)
{
    // Any comes first, then the ten categories in an order that differs from the quota table's
    // columns.
    const std::vector<std::string> expected { "Any", "Bass", "Lead", "Pad", "Pluck", "Keys",
                                              "Chord", "Stab", "Arp", "Bell", "FX" };
    EXPECT_EQ (generatorRoles(), expected);
}

TEST (NameWords, ListSizesAndIndexedWords)
{
    const auto& categories = categoryWords();
    const auto& moods = moodWords();
    // Ten category lists of 8 words and twelve mood lists of 14 words give 14 x 8 = 112 names for
    // one mood and category, the limit the selection test relies on.
    ASSERT_EQ (categories.size(), 10u);
    ASSERT_EQ (moods.size(), 12u);
    for (const auto& [key, words] : categories)
        EXPECT_EQ (words.size(), 8u) << key;
    for (const auto& [key, words] : moods)
        EXPECT_EQ (words.size(), 14u) << key;

    struct Row { const char* list; const char* key; size_t index; const char* word; };
    // Words may repeat across mood lists: Palm appears in both tropical and retro.
    const Row rows[] = {
        { "category", "Bass", 2, "Rumble" },      { "category", "Lead", 0, "Lead" },
        { "category", "Lead", 6, "Melody" },      { "category", "Pad", 3, "Bed" },
        { "category", "Pluck", 0, "Pluck" },      { "category", "Chord", 0, "Chords" },
        { "category", "FX", 7, "Noise" },         { "category", "Stab", 2, "Chord Hit" },
        { "category", "Keys", 7, "Rhodes" },      { "category", "Arp", 7, "Ladder" },
        { "mood", "warm", 0, "Velvet" },          { "mood", "warm", 9, "Mellow" },
        { "mood", "industrial", 8, "Smog" },      { "mood", "euphoric", 1, "Aurora" },
        { "mood", "rave", 3, "Hands Up" },        { "mood", "street", 8, "Night Bus" },
        { "mood", "organic", 4, "Drift" },        { "mood", "tropical", 5, "Palm" },
        { "mood", "retro", 11, "Palm" },          { "mood", "glitch", 13, "Datamosh" },
        { "mood", "aggressive", 13, "Onslaught" }, { "mood", "dark", 13, "Ash" },
        { "mood", "cosmic", 9, "Ion" },
    };
    for (const auto& row : rows)
    {
        const auto& map = std::string (row.list) == "category" ? categories : moods;
        EXPECT_EQ (map.at (row.key).at (row.index), row.word) << row.key << " " << row.index;
    }
}
