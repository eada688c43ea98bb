#pragma once

#include <string>
#include <vector>

namespace sv
{

// The roles offered in the Generate menu, "Any" first. "Any" belongs to no archetype: it
// switches the role filter off.
const std::vector<std::string>& generatorRoles();

} // namespace sv
