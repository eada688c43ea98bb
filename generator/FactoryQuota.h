#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sv
{

// How many presets of each category each genre of the factory set holds: a fixed table kept as
// data (tools/factory-quota.md), not recomputed.
struct FactoryQuota
{
    struct Row
    {
        std::string genre;
        std::vector<int> counts;   // one per category, in column order
        int total = 0;
    };

    std::vector<std::string> categories;   // column order: the order presets are made in a genre
    std::vector<Row> rows;                 // the generator's genre order

    int total() const;
    int categoryTotal (size_t column) const;
};

// Reads the Markdown table: a header "| # | genre | total | <category> ... |", one row per genre
// ("| 0 | House | 22 | 7 | ... |", "-" for none) and an optional totals row
// ("| | **total** | **1216** | ... |") that must match the sums. Any other line is ignored.
// nullopt, with the reason in error, when the table is malformed or does not add up.
std::optional<FactoryQuota> parseFactoryQuota (const std::string& text, std::string& error);

// Checks the table against the generator: every genre is one of its genres, in its order, and
// holds only categories its recipe can make (an archetype's category is its role). For the whole
// set also: every genre appears, and each uses every category its recipe can make. Empty when it
// fits, otherwise the first problem found.
std::string checkFactoryQuota (const FactoryQuota& quota, bool wholeSet);

// The categories a genre's recipe can make, in the order their archetypes first appear.
std::vector<std::string> recipeCategories (const std::string& genre);

} // namespace sv
