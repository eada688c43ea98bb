/*
 * Turns a genre, role and seed into a named preset. generatePreset seeds one Rand, looks up the
 * genre's profile, filters its recipe by role and picks an archetype by weight. The archetype, the
 * genre flavour and the name words then all draw from that same generator in that order, so moving
 * any draw changes what a seed produces.
 */
#include "generator/GeneratePreset.h"

#include "generator/ArchetypeRegistry.h"
#include "generator/GenreFlavour.h"
#include "generator/GenreTable.h"
#include "generator/NameWords.h"

#include <sstream>

namespace sv
{
namespace
{
struct Candidate
{
    std::string name;
    int weight;
};

// Matches the exact genre name. An unknown name falls back to the table's first entry, which is
// House.
const GenreEntry& findGenre (const std::string& genre)
{
    const auto& table = genreTable();
    for (const auto& entry : table)
        if (entry.name == genre)
            return entry;
    return table.front();
}

// The recipe's archetypes that serve the role, with their weights. A token dropped by the role
// filter is never read further, so its weight cannot raise.
std::vector<Candidate> recipeCandidates (const char* recipe, const std::string& role)
{
    std::vector<Candidate> candidates;
    std::istringstream tokens (recipe);
    std::string token;
    // Recipe tokens are "name:weight", separated by whitespace. The role is checked before the
    // weight is parsed.
    while (tokens >> token)
    {
        const auto colon = token.find (':');
        const auto name = token.substr (0, colon);
        if (role != "Any" && archetypeRegistry().at (name).role != role)
            continue;
        const auto weightText = colon == std::string::npos ? token : token.substr (colon + 1);
        candidates.push_back ({ name, std::stoi (weightText) });
    }

    // When the role filter leaves nothing, every registered archetype of that role gets weight 1.
    // If the registry has none either, the preset falls back to pluck.
    if (candidates.empty())
        for (const auto& [key, archetype] : archetypeRegistry())
            if (archetype.role == role)
                candidates.push_back ({ key, 1 });

    if (candidates.empty())
        candidates.push_back ({ "pluck", 1 });

    return candidates;
}

std::string weightedPick (Rand& rng, const std::vector<Candidate>& candidates)
{
    // Draws r in 1..total and subtracts weights in order until remaining reaches zero or below.
    // For weights 2, 3, 1 (total 6), r of 1 or 2 picks the first, 3 to 5 the second and 6 the
    // third. If total is not positive, r comes from a raw next() draw instead, and the first
    // candidate is kept when no weight brings remaining to zero or below.
    std::uint32_t sum = 0;
    for (const auto& candidate : candidates)
        sum += (std::uint32_t) candidate.weight;
    const auto total = (std::int32_t) sum;

    std::int32_t r;
    if (total > 0)
    {
        const auto drawn = rng.index ((std::uint64_t) total);
        r = (std::int32_t) (1 + drawn);
    }
    else
    {
        const auto drawn = rng.next();
        r = (std::int32_t) (drawn + 1u);
    }

    auto chosen = candidates.front().name;
    std::int64_t remaining = r;
    for (const auto& candidate : candidates)
    {
        remaining -= candidate.weight;
        if (remaining <= 0)
        {
            chosen = candidate.name;
            break;
        }
    }
    return chosen;
}
} // namespace

GeneratedPreset generatePreset (const std::string& genre, const std::string& role, std::int32_t seed)
{
    Rand rng ((std::uint32_t) seed);
    const auto& entry = findGenre (genre);
    const auto& profile = entry.profile;

    const auto candidates = recipeCandidates (profile.recipe, role);
    const auto chosen = weightedPick (rng, candidates);

    // The archetype draws from rng right after the weighted pick, and the flavour continues on the
    // same stream.
    auto [patch, category] = archetypeRegistry().at (chosen).make (rng, profile);
    applyGenreFlavour (rng, profile, patch, category);
    // Runs after the flavour, so it sees the patch with the genre's effects applied.
    patch.autoSpaceMacro();

    GeneratedPreset result;
    result.genre = entry.name;
    result.category = category;
    for (size_t i = 0; i < 4; ++i)
        result.macroNames[i] = patch.macroNames[i];

    // The category word is drawn before the mood word, although the name puts mood first. Swapping
    // these draws would rename every preset.
    const auto& moodList = moodWords().at (profile.mood);
    const auto& categoryList = categoryWords().at (category);
    const auto categoryIndex = rng.index (categoryList.size());
    const auto moodIndex = rng.index (moodList.size());
    result.name = moodList[(size_t) moodIndex] + " " + categoryList[(size_t) categoryIndex];

    for (const auto& [id, value] : patch.values)
        result.params.emplace_back (id, value);

    return result;
}

} // namespace sv
