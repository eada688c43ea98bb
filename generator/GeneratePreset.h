#pragma once

#include "generator/PatchValue.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sv
{

// One generated sound: its name, where it came from and every value the generator set.
struct GeneratedPreset
{
    std::string name;        // mood word + " " + category word
    std::string genre;       // the genre used: the requested one, or "House" when none matched
    std::string category;    // the category the archetype returned
    std::array<std::string, 4> macroNames;
    std::vector<std::pair<std::string, PatchValue>> params;   // ascending byte-wise id order
};

// Builds one preset for a genre and a role ("Any" for every role). The same three inputs always
// give the same preset and name.
GeneratedPreset generatePreset (const std::string& genre, const std::string& role, std::int32_t seed);

} // namespace sv
