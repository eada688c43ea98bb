/*
 * Walks the quota in making order and, for each preset slot, tries seeds by attempt number until
 * one candidate passes every test. The tests run in order: matching category and genre, an allowed
 * name, a sound no earlier pick has, then the ear's verdict. Both the name book and the sound set
 * record a candidate only once it is taken, so a refused candidate leaves no trace. The name book
 * clears its per-genre names at each genre but keeps the set-wide names across the walk.
 */
#include "generator/FactorySelection.h"

#include "generator/FactorySeed.h"
#include "generator/PresetSoundKey.h"

#include <algorithm>
#include <set>

namespace sv
{
namespace
{
// The names in use: per genre, in the whole set, and those already shared between genres.
class FactoryNameBook
{
public:
    void startGenre() { genreNames.clear(); }

    bool allows (const std::string& name) const
    {
        if (! isFactoryPresetName (name) || genreNames.count (name) != 0)
            return false;
        // A name already used in another genre passes only if it is already shared, or if a new
        // share still fits under the limit.
        return setNames.count (name) == 0 || shared.count (name) != 0 || (int) shared.size() < factorySharedNameCount;
    }

    // Returns true when taking the name makes it shared.
    bool take (const std::string& name)
    {
        genreNames.insert (name);
        // Short-circuiting means the shared set is touched only when the name was already in the
        // set. It then reports true just the first time the name becomes shared.
        const bool newlyShared = ! setNames.insert (name).second && shared.insert (name).second;
        return newlyShared;
    }

private:
    std::set<std::string> genreNames, setNames, shared;
};
} // namespace

bool isFactoryPresetName (const std::string& name)
{
    return ! name.empty() && std::all_of (name.begin(), name.end(), [] (char c)
    {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '-';
    });
}

std::string FactoryCandidate::key() const
{
    return factorySeedText (genre, category, k, attempt);
}

FactorySelection selectFactorySet (const FactoryQuota& quota, const FactoryEar& ear)
{
    FactorySelection selection;
    FactoryNameBook names;
    std::set<std::string> sounds;   // presetSoundKey of every preset taken

    for (const auto& row : quota.rows)
    {
        names.startGenre();
        for (size_t column = 0; column < quota.categories.size(); ++column)
        {
            const auto& category = quota.categories[column];
            for (int k = 0; k < row.counts[column]; ++k)
            {
                bool taken = false;
                for (int attempt = 0; attempt < factoryAttemptLimit && ! taken; ++attempt)
                {
                    ++selection.attempts;
                    FactoryCandidate candidate { row.genre, category, k, attempt,
                                                 factorySeed (row.genre, category, k, attempt) };
                    auto preset = generatePreset (row.genre, category, candidate.seed);
                    // A wrong category or genre counts as a name refusal too.
                    if (preset.category != category || preset.genre != row.genre || ! names.allows (preset.name))
                    {
                        ++selection.nameRefusals;
                        continue;
                    }

                    // A sound the set already holds under another name is no new preset.
                    auto soundKey = presetSoundKey (preset);
                    // This test runs before the ear, so duplicates are never judged for sound.
                    if (sounds.count (soundKey) != 0)
                    {
                        ++selection.nameRefusals;
                        ++selection.duplicateRefusals;
                        continue;
                    }

                    float master = 0.0f;
                    // A null verdict takes the candidate on trust, with master left at 0.
                    if (const auto* level = ear (candidate, preset))
                    {
                        if (! level->accepted())
                        {
                            ++selection.soundRefusals;
                            continue;
                        }
                        master = level->master;
                    }
                    else
                    {
                        selection.unheard.push_back (candidate);
                    }

                    sounds.insert (std::move (soundKey));
                    if (names.take (preset.name))
                        selection.sharedNames.push_back (preset.name);
                    selection.picks.push_back ({ std::move (candidate), std::move (preset), master });
                    taken = true;
                }

                // One slot that runs out of attempts ends the whole walk. The picks made so far
                // stay in the result.
                if (! taken)
                {
                    selection.failure = "no acceptable preset for " + row.genre + " / " + category + " / k = "
                                        + std::to_string (k) + " in " + std::to_string (factoryAttemptLimit) + " attempts";
                    return selection;
                }
            }
        }
    }
    return selection;
}

} // namespace sv
