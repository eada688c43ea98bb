#pragma once

#include "generator/FactoryLevelling.h"
#include "generator/FactoryQuota.h"
#include "generator/GeneratePreset.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sv
{

// Attempts one preset of the factory set may take before the set cannot be made.
constexpr int factoryAttemptLimit = 64;
// The number of names the factory set shares between genres: no more, and in the end exactly.
constexpr int factorySharedNameCount = 73;

// A factory preset name: ASCII letters, digits, spaces and hyphens only, not empty.
bool isFactoryPresetName (const std::string& name);

// One attempt at one preset: the k-th preset of a category in a genre, attempt number attempt.
struct FactoryCandidate
{
    std::string genre;
    std::string category;
    int k = 0;
    int attempt = 0;
    std::int32_t seed = 0;

    std::string key() const;   // the seed's hashed text, unique per candidate
};

// A candidate that passed every rule, with the master its levelling gave.
struct FactoryPick
{
    FactoryCandidate candidate;
    GeneratedPreset preset;
    float master = 0.0f;
};

// How the sound of a candidate was judged: null when it has not been heard yet.
using FactoryEar = std::function<const FactoryLevel* (const FactoryCandidate&, const GeneratedPreset&)>;

struct FactorySelection
{
    std::vector<FactoryPick> picks;              // in making order: genre, category column, k
    std::vector<FactoryCandidate> unheard;       // candidates taken on trust, in making order
    std::vector<std::string> sharedNames;        // names given to more than one genre, in order of sharing
    int attempts = 0;
    int nameRefusals = 0;                        // taken in the genre, shared once too often, bad characters,
                                                 // or a sound the set holds already
    int duplicateRefusals = 0;                   // of those, the sounds the set holds already
    int soundRefusals = 0;                       // not finite, silent, or too loud to tame
    std::string failure;                         // the preset that ran out of attempts, when one did

    bool finished() const { return unheard.empty() && failure.empty(); }
};

// Walks the quota in order (genres as listed, categories in column order, k from 0) and takes, for
// each preset, the first attempt whose seed (factorySeed) gives a preset of the right category
// whose name is a factory name not yet used in this genre and either new to the set, already
// shared, or shared while fewer than factorySharedNameCount names are; whose sound (presetSoundKey)
// no preset taken before has, as a taken name is refused; and whose sound the ear accepts. A candidate the ear has not heard is taken on trust and listed in unheard: the walk is
// final only when nothing was taken on trust. The walk stops at the first preset that runs out of
// attempts. (That the whole set ends with exactly factorySharedNameCount shared names is for the
// caller to check: a part of the set shares fewer.)
FactorySelection selectFactorySet (const FactoryQuota& quota, const FactoryEar& ear);

} // namespace sv
