#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The hash presetResourceLookup compares: h = h * 31 + byte, the byte taken as a signed char,
// wrapping at 32 bits.
std::uint32_t presetResourceHash (const char* name);

// The resource names the build gives preset files taken in set order (genre folder + "/" + file
// name, byte by byte): "." and " " become "_", hyphens are dropped, a name starting with a digit
// gets "_" in front, and a name given before gets "2", then "3" and so on appended.
std::vector<std::string> presetResourceNamesFor (const std::vector<std::string>& fileNamesInSetOrder);
