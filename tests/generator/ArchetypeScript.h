#pragma once

#include "generator/Archetypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Scripted random outputs for archetype tests: each entry fixes what one draw returns, so a test
// can state from the recipe alone which value must land on which parameter.
struct Script
{
    std::vector<std::uint32_t> outputs;

    // A canonical draw (range or chance) returning the smallest value not below f.
    Script& r (double f)
    {
        const auto bits = static_cast<std::uint64_t> (std::ceil (f * 0x1.0p53));
        outputs.push_back (static_cast<std::uint32_t> ((bits & 0x1FFFFFu) << 11));
        outputs.push_back (static_cast<std::uint32_t> (bits >> 21));
        return *this;
    }

    // An index draw over n items returning k.
    Script& i (int k, int n)
    {
        const std::uint64_t x = ((2u * static_cast<std::uint64_t> (k) + 1u) << 32) / (2u * static_cast<std::uint64_t> (n));
        outputs.push_back (static_cast<std::uint32_t> (x));
        return *this;
    }

    sv::Rand rand() const { return sv::Rand::scripted (outputs); }
};

// Dark 1 halves every scaled cutoff exactly, which keeps expected values easy to state.
inline sv::Profile testProfile (double dark = 1.0, double grit = 0.5, double width = 0.5)
{
    sv::Profile profile;
    profile.dark = dark;
    profile.grit = grit;
    profile.space = 0.5;
    profile.width = width;
    profile.mood = "warm";
    return profile;
}

using Maker = sv::ArchetypeResult (*) (sv::Rand&, const sv::Profile&);

// One scripted build: the recipe's draws in order and what they must produce.
struct ScriptedCase
{
    const char* name;
    Maker maker;
    Script script;
    const char* category;
    std::vector<std::pair<const char*, double>> numbers;
    std::vector<std::pair<const char*, const char*>> texts;
    std::vector<const char*> absent = {};
    std::vector<const char*> macroNames = {};
};

inline void runScriptedCase (const ScriptedCase& c)
{
    SCOPED_TRACE (c.name);
    auto rng = c.script.rand();
    const auto [patch, category] = c.maker (rng, testProfile());
    EXPECT_EQ (category, c.category);
    EXPECT_EQ (rng.outputsUsed(), c.script.outputs.size()) << "draws consumed";
    for (const auto& [id, value] : c.numbers)
    {
        const auto it = patch.values.find (id);
        if (it == patch.values.end() || it->second.isText)
        {
            ADD_FAILURE() << id << " missing or not a number";
            continue;
        }
        EXPECT_NEAR (it->second.number, value, 1e-9 * std::max (1.0, std::abs (value))) << id;
    }
    for (const auto& [id, text] : c.texts)
    {
        const auto it = patch.values.find (id);
        if (it == patch.values.end() || ! it->second.isText)
        {
            ADD_FAILURE() << id << " missing or not a text";
            continue;
        }
        EXPECT_EQ (it->second.text, text) << id;
    }
    for (const auto* id : c.absent)
        EXPECT_EQ (patch.values.count (id), 0u) << id << " should not be written";
    if (! c.macroNames.empty())
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ (patch.macroNames[k], c.macroNames[k]) << "macro " << k + 1;
}
