#pragma once

#include "generator/Patch.h"
#include "generator/Profile.h"
#include "generator/Rand.h"

#include <functional>
#include <string>
#include <utility>

namespace sv
{

// What an archetype returns: the patch and its category ("Bass", "Lead", "Pad", ...).
using ArchetypeResult = std::pair<P, std::string>;

// One entry of the archetype registry: the maker that draws and builds, and the role it serves.
struct Archetype
{
    std::function<ArchetypeResult (Rand&, const Profile&)> make;
    std::string role;
};

} // namespace sv
