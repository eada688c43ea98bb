#pragma once

#include "generator/Profile.h"

#include <string>
#include <vector>

namespace sv
{

// One genre of the Generate menu with the sound every archetype and the flavour pass read.
struct GenreEntry
{
    std::string name;
    Profile profile;
};

// The 79 genres in menu order; entry 0 ("House") stands in for a genre name that matches none.
const std::vector<GenreEntry>& genreTable();

// The genre names in the same order, for the Generate menu.
const std::vector<std::string>& genreNames();

} // namespace sv
