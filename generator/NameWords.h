#pragma once

#include <map>
#include <string>
#include <vector>

namespace sv
{

// Second word of a generated name, by category: 8 words each. Words are picked by index,
// so the order inside each list is part of what a seed produces.
const std::map<std::string, std::vector<std::string>>& categoryWords();

// First word of a generated name, by genre mood: 14 words each.
const std::map<std::string, std::vector<std::string>>& moodWords();

} // namespace sv
