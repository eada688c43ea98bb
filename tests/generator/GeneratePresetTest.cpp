/*
 * Tests generatePreset, which turns a genre, a role and a 32-bit seed into a named, categorised
 * preset with a list of parameter id and value pairs. Worked examples pin exact output for chosen
 * seeds. The other tests check determinism, the fallbacks for unknown genres and roles, that every
 * genre and role yields values the parameter table accepts, and that whole groups of parameters
 * are never written. The helpers read the params vector directly.
 */
#include "core/Parameters.h"
#include "generator/GeneratePreset.h"
#include "generator/GeneratorRoles.h"
#include "generator/GenreTable.h"

#include <gtest/gtest.h>

#include <set>

using namespace sv;

namespace
{
// Linear search by id. Returns null when the preset leaves the parameter out, which the tests use
// to assert that a parameter is unwritten.
const PatchValue* find (const GeneratedPreset& preset, const std::string& id)
{
    for (const auto& [key, value] : preset.params)
        if (key == id)
            return &value;
    return nullptr;
}

// Compares name, genre, category, macro names and the params vector as an ordered whole, so equal
// values in a different order would not count as the same preset.
bool samePreset (const GeneratedPreset& a, const GeneratedPreset& b)
{
    return a.name == b.name && a.genre == b.genre && a.category == b.category && a.macroNames == b.macroNames
        && a.params == b.params;
}

// Counts mod1_src, mod2_src and so on up to the first absent slot, so a gap ends the count. For
// example, slots 1 to 5 present and slot 6 absent gives 5.
int routings (const GeneratedPreset& preset)
{
    int count = 0;
    while (find (preset, "mod" + std::to_string (count + 1) + "_src") != nullptr)
        ++count;
    return count;
}
} // namespace

TEST (GeneratePreset, WorkedExamples)
{
    // Macro labels given as "?" are not part of the example.
    struct Case { const char* genre; const char* role; std::int32_t seed;
                  const char* name; const char* genreUsed; const char* category; std::array<const char*, 4> macros; };
    // Each row gives inputs and the expected name, resolved genre, category and macro labels. The
    // first row shows a lower-case genre falling back to House and an unserved role giving a
    // Pluck. An empty label is an expected value, not a skipped one.
    const Case cases[] = {
        { "acid", "Strings", 7, "Mellow Pluck", "House", "Pluck", { "Snap", "Morph", "Body", "Space" } },
        { "House", "Bass", 1, "Mellow Rumble", "House", "Bass", { "Snap", "Morph", "Body", "" } },
        { "House", "Any", 12345, "Velvet Lead", "House", "Lead", { "?", "?", "?", "Space" } },
        { "Techno", "Lead", 42, "Smog Melody", "Techno", "Lead", { "?", "?", "?", "?" } },
        { "Trance", "Pad", 2024, "Aurora Bed", "Trance", "Pad", { "?", "?", "?", "?" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.genre) + "/" + c.role + "/" + std::to_string (c.seed));
        const auto preset = generatePreset (c.genre, c.role, c.seed);
        EXPECT_EQ (preset.name, c.name);
        EXPECT_EQ (preset.genre, c.genreUsed);
        EXPECT_EQ (preset.category, c.category);
        for (size_t i = 0; i < 4; ++i)
        {
            if (std::string (c.macros[i]) != "?")
            {
                EXPECT_EQ (preset.macroNames[i], c.macros[i]) << "macro " << i + 1;
            }
        }
    }

    // The bass example in detail: pluck bass chosen, five routings, an octave down, a dark cutoff.
    const auto bass = generatePreset ("House", "Bass", 1);
    EXPECT_EQ (routings (bass), 5);
    const auto* oct = find (bass, "osc_a_oct");
    ASSERT_NE (oct, nullptr);
    EXPECT_EQ (oct->number, -1.0);
    const auto* cutoff = find (bass, "flt_cutoff");
    ASSERT_NE (cutoff, nullptr);
    // The cutoff is a computed double, so it is matched within 0.001 rather than exactly.
    EXPECT_NEAR (cutoff->number, 272.028, 0.001);
}

TEST (GeneratePreset, SameInputsGiveTheSamePresetAndTheParamsAreSorted)
{
    for (const char* role : { "Any", "Bass", "Pad", "FX" })
    {
        const auto a = generatePreset ("Melodic Techno", role, -123456789);
        const auto b = generatePreset ("Melodic Techno", role, -123456789);
        EXPECT_TRUE (samePreset (a, b)) << role;
        // Strictly increasing ids mean the params are sorted and no id appears twice.
        for (size_t i = 1; i < a.params.size(); ++i)
            EXPECT_LT (a.params[i - 1].first, a.params[i].first);
    }

    // A seed is used by its bit pattern.
    EXPECT_TRUE (samePreset (generatePreset ("Trap", "Any", -1), generatePreset ("Trap", "Any", (std::int32_t) 0xFFFFFFFFu)));
}

TEST (GeneratePreset, UnknownGenreAndRoleFallBack)
{
    // Genre names compare exactly: a different case is another name and falls back to "House".
    EXPECT_EQ (generatePreset ("techno", "Lead", 5).genre, "House");
    EXPECT_EQ (generatePreset ("", "Any", 5).genre, "House");
    // A fallback genre gives exactly the preset that asking for House would, for the same role and
    // seed.
    EXPECT_TRUE (samePreset (generatePreset ("No Such Genre", "Bass", 9), generatePreset ("House", "Bass", 9)));

    // A role no archetype serves builds a pluck, in any genre.
    for (const char* role : { "Strings", "bass", "" })
        EXPECT_EQ (generatePreset ("Dubstep", role, 3).category, "Pluck") << role;

    // A role the genre's recipe lacks falls back to every archetype of that role.
    for (std::int32_t seed = 0; seed < 20; ++seed)
        EXPECT_EQ (generatePreset ("Acid", "Pad", seed).category, "Pad");
}

// Every genre and role gives a named preset whose ids, texts and numbers the parameter table
// accepts, with its category equal to the role asked for.
TEST (GeneratePreset, EveryGenreAndRoleIsValid)
{
    const auto& table = parameterTable();
    for (const auto& genre : genreNames())
    {
        for (const auto& role : generatorRoles())
        {
            // Three seeds per genre and role, including zero and a negative value.
            for (std::int32_t seed : { 0, 77, -2024 })
            {
                SCOPED_TRACE (genre + "/" + role + "/" + std::to_string (seed));
                const auto preset = generatePreset (genre, role, seed);
                EXPECT_EQ (preset.genre, genre);
                // Any lets the generator choose the category, so only fixed roles are compared
                // with it.
                if (role != "Any")
                {
                    EXPECT_EQ (preset.category, role);
                }
                EXPECT_NE (preset.name.find (' '), std::string::npos);
                // master must never be among the generated params; the document step appends it
                // afterwards.
                EXPECT_EQ (find (preset, "master"), nullptr);

                const int slots = routings (preset);
                EXPECT_LE (slots, 32);
                // routings stops at the first absent slot, so a slot present two beyond the count
                // would reveal a one-slot gap.
                EXPECT_EQ (find (preset, "mod" + std::to_string (slots + 2) + "_src"), nullptr) << "slots without gaps";

                for (const auto& [id, value] : preset.params)
                {
                    const int index = parameterIndexOf (id);
                    // Every id must exist in the parameter table. A negative index ends the test
                    // here, before it is used to index the table.
                    ASSERT_GE (index, 0) << id;
                    const auto& info = table[(size_t) index];
                    // Text values are allowed only for Choice parameters and must equal one of
                    // that parameter's choice ids. Numbers must not belong to a Choice parameter,
                    // and must be finite and within its min and max.
                    if (value.isText)
                    {
                        ASSERT_EQ (info.kind, ParamKind::Choice) << id;
                        bool known = false;
                        for (const auto& choice : info.choices)
                            known = known || choice.id == juce::String (value.text);
                        EXPECT_TRUE (known) << id << " = " << value.text;
                    }
                    else
                    {
                        EXPECT_NE (info.kind, ParamKind::Choice) << id;
                        EXPECT_TRUE (std::isfinite (value.number)) << id;
                        EXPECT_GE (value.number, info.minValue) << id;
                        EXPECT_LE (value.number, info.maxValue) << id;
                    }
                }
            }
        }
    }
}

TEST (GeneratePreset, NeverWritesTheSectionsLeftToDefaults)
{
    // Ids that must never appear in a generated preset for any genre, checked with role Any and
    // seeds 11 and 12.
    const std::set<std::string> untouched { "master", "bend_range", "flt_routing", "sub_pan", "noise_pan", "noise_route",
                                            "arp_swing", "arp_latch", "dly_time", "rev_width", "eq_mid_freq", "eq_mid",
                                            "eq_high", "cmp_gain", "fla_depth", "hyp_rate", "osc_b_warp1",
                                            "osc_b_warp1_amt", "osc_a_warp2", "osc_a_route", "osc_b_route" };
    // Any id starting with one of these prefixes, or containing oneshot anywhere, is refused as
    // well.
    const char* prefixes[] = { "osc_c_", "flt2_", "env3_", "env4_", "lfo3_", "lfo4_", "lfo5_", "lfo6_", "lfo7_", "lfo8_", "fsh_", "chord_" };
    for (const auto& genre : genreNames())
    {
        for (std::int32_t seed : { 11, 12 })
        {
            const auto preset = generatePreset (genre, "Any", seed);
            for (const auto& [id, value] : preset.params)
            {
                EXPECT_EQ (untouched.count (id), 0u) << genre << ": " << id;
                EXPECT_EQ (id.find ("oneshot"), std::string::npos) << genre << ": " << id;
                for (const char* prefix : prefixes)
                    EXPECT_NE (id.rfind (prefix, 0), 0u) << genre << ": " << id;
            }
        }
    }
}
