/*
 * Reads the quota table line by line. Each line that starts with a pipe is split into cells and
 * classed as header, genre row, totals row or ignored. Each row is checked as it arrives: its
 * position relative to the header, its cell count, its counts, its sequence number, its own sum
 * and whether its genre repeats. An optional totals row is compared with the row and column sums
 * only after the whole text is read. A separate check matches the parsed table against the
 * generator's genre list and the categories each genre's recipe produces. Those categories are the
 * roles of the recipe's archetypes.
 */
#include "generator/FactoryQuota.h"

#include "generator/ArchetypeRegistry.h"
#include "generator/GenreTable.h"

#include <algorithm>
#include <numeric>
#include <sstream>

namespace sv
{
namespace
{
std::string trimmed (const std::string& s)
{
    const auto first = s.find_first_not_of (" \t\r");
    if (first == std::string::npos)
        return {};
    // The end index is inclusive, hence the +1. The first non-blank character guarantees a last
    // one exists at or after it.
    return s.substr (first, s.find_last_not_of (" \t\r") - first + 1);
}

std::string withoutStars (std::string s)
{
    s.erase (std::remove (s.begin(), s.end(), '*'), s.end());
    return s;
}

// "| a | b |" -> { "a", "b" }
std::vector<std::string> cellsOf (const std::string& line)
{
    std::vector<std::string> cells;
    // Text before the first pipe and after the last is dropped. Cells between pipes are trimmed,
    // so an empty cell comes back as an empty string.
    size_t start = line.find ('|');
    while (start != std::string::npos)
    {
        const auto end = line.find ('|', start + 1);
        if (end == std::string::npos)
            break;
        cells.push_back (trimmed (line.substr (start + 1, end - start - 1)));
        start = end;
    }
    return cells;
}

// A count cell: "-" is none, otherwise a plain decimal number.
std::optional<int> countOf (const std::string& cell)
{
    if (cell == "-")
        return 0;
    // Capping the length at six digits keeps std::stoi well inside int range. Signs, stars and
    // spaces are refused here, so callers strip stars first.
    if (cell.empty() || cell.size() > 6 || ! std::all_of (cell.begin(), cell.end(), [] (char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi (cell);
}

const GenreEntry* genreNamed (const std::string& name)
{
    for (const auto& entry : genreTable())
        if (entry.name == name)
            return &entry;
    return nullptr;
}
} // namespace

int FactoryQuota::total() const
{
    return std::accumulate (rows.begin(), rows.end(), 0, [] (int sum, const Row& row) { return sum + row.total; });
}

int FactoryQuota::categoryTotal (size_t column) const
{
    return std::accumulate (rows.begin(), rows.end(), 0, [column] (int sum, const Row& row) { return sum + row.counts[column]; });
}

std::optional<FactoryQuota> parseFactoryQuota (const std::string& text, std::string& error)
{
    FactoryQuota quota;
    std::optional<std::vector<int>> totals;
    std::istringstream lines (text);
    std::string line;
    int lineNumber = 0;

    auto fail = [&] (const std::string& why) -> std::optional<FactoryQuota>
    {
        error = "line " + std::to_string (lineNumber) + ": " + why;
        return std::nullopt;
    };

    while (std::getline (lines, line))
    {
        ++lineNumber;
        if (trimmed (line).rfind ("|", 0) != 0)
            continue;
        const auto cells = cellsOf (line);
        if (cells.size() < 4)
            continue;

        // Only one header is allowed. Its cells after the first three name the category columns,
        // in order.
        if (cells[0] == "#" && cells[1] == "genre" && cells[2] == "total")
        {
            if (! quota.categories.empty())
                return fail ("a second header");
            quota.categories.assign (cells.begin() + 3, cells.end());
            // Each category is compared only with those before it, so the first repeat is the one
            // reported.
            for (size_t i = 0; i < quota.categories.size(); ++i)
                if (quota.categories[i].empty()
                    || std::find (quota.categories.begin(), quota.categories.begin() + (long) i, quota.categories[i])
                           != quota.categories.begin() + (long) i)
                    return fail ("empty or repeated category \"" + quota.categories[i] + "\"");
            continue;
        }

        // A genre row starts with a number other than "-". A totals row starts with an empty cell
        // followed by "total", with or without bold stars. A separator such as "|---|---|" matches
        // neither, because "---" is not a count.
        const bool isRow = ! cells[0].empty() && countOf (cells[0]).has_value() && cells[0] != "-";
        const bool isTotals = cells[0].empty() && withoutStars (cells[1]) == "total";
        if (! isRow && ! isTotals)
            continue;   // the separator line
        if (quota.categories.empty())
            return fail ("a row before the header");
        // Three leading cells (#, genre, total) precede one cell per category. Totals rows are
        // held to the same width, so totals[c + 1] below is always in range.
        if (cells.size() != quota.categories.size() + 3)
            return fail ("expected " + std::to_string (quota.categories.size() + 3) + " cells");

        std::vector<int> counts;
        // Counts start at the total cell, so counts[0] is the row total and the rest follow
        // category order. Stars are stripped so the bold totals row parses.
        for (size_t i = 2; i < cells.size(); ++i)
        {
            const auto count = countOf (withoutStars (cells[i]));
            if (! count)
                return fail ("\"" + cells[i] + "\" is not a count");
            counts.push_back (*count);
        }

        if (isTotals)
        {
            // A later totals row replaces an earlier one.
            totals = counts;
            continue;
        }

        // Row numbers must run 0, 1, 2 … in the order the rows appear.
        if (*countOf (cells[0]) != (int) quota.rows.size())
            return fail ("row number " + cells[0] + " out of sequence");
        FactoryQuota::Row row;
        row.genre = cells[1];
        row.total = counts.front();
        row.counts.assign (counts.begin() + 1, counts.end());
        if (std::accumulate (row.counts.begin(), row.counts.end(), 0) != row.total)
            return fail ("the counts of " + row.genre + " do not add up to " + std::to_string (row.total));
        for (const auto& other : quota.rows)
            if (other.genre == row.genre)
                return fail (row.genre + " appears twice");
        quota.rows.push_back (std::move (row));
    }

    if (quota.categories.empty() || quota.rows.empty())
    {
        error = "no table with a \"| # | genre | total |\" header and rows";
        return std::nullopt;
    }
    if (totals)
    {
        // Element 0 is checked against the sum of the row totals. Each element after it is checked
        // against its category column.
        if ((*totals)[0] != quota.total())
        {
            error = "the rows add up to " + std::to_string (quota.total()) + ", not " + std::to_string ((*totals)[0]);
            return std::nullopt;
        }
        for (size_t c = 0; c < quota.categories.size(); ++c)
            if ((*totals)[c + 1] != quota.categoryTotal (c))
            {
                error = "the " + quota.categories[c] + " column adds up to " + std::to_string (quota.categoryTotal (c))
                        + ", not " + std::to_string ((*totals)[c + 1]);
                return std::nullopt;
            }
    }
    return quota;
}

std::vector<std::string> recipeCategories (const std::string& genre)
{
    std::vector<std::string> categories;
    const auto* entry = genreNamed (genre);
    if (entry == nullptr)
        return categories;
    std::istringstream tokens (entry->profile.recipe);
    std::string token;
    while (tokens >> token)
    {
        // The archetype name is the token up to its first colon, or the whole token if it has
        // none. Duplicate roles are kept once, at their first appearance.
        const auto& role = archetypeRegistry().at (token.substr (0, token.find (':'))).role;
        if (std::find (categories.begin(), categories.end(), role) == categories.end())
            categories.push_back (role);
    }
    return categories;
}

std::string checkFactoryQuota (const FactoryQuota& quota, bool wholeSet)
{
    const auto& names = genreNames();
    // Starting at -1 lets the first genre sit at index 0. Because the index must strictly
    // increase, a repeated genre also fails as out of order.
    long previous = -1;
    for (const auto& row : quota.rows)
    {
        const auto at = std::find (names.begin(), names.end(), row.genre);
        if (at == names.end())
            return "\"" + row.genre + "\" is not a genre of the generator";
        if (at - names.begin() <= previous)
            return row.genre + " is out of the generator's genre order";
        previous = at - names.begin();

        const auto makes = recipeCategories (row.genre);
        for (size_t c = 0; c < quota.categories.size(); ++c)
        {
            const bool made = std::find (makes.begin(), makes.end(), quota.categories[c]) != makes.end();
            if (row.counts[c] > 0 && ! made)
                return row.genre + " cannot make " + quota.categories[c] + " presets";
            // For the whole set, a category the recipe makes must have a count above zero in every
            // genre that can make it.
            if (wholeSet && row.counts[c] == 0 && made)
                return row.genre + " makes " + quota.categories[c] + " presets but has none";
        }
        if (wholeSet)
            for (const auto& category : makes)
                if (std::find (quota.categories.begin(), quota.categories.end(), category) == quota.categories.end())
                    return row.genre + " makes " + category + " presets, which the table has no column for";
    }
    // Rows are already known to be distinct, in order and all real genres. A matching count
    // therefore means every generator genre appears.
    if (wholeSet && quota.rows.size() != names.size())
        return "the table has " + std::to_string (quota.rows.size()) + " genres, the generator "
               + std::to_string (names.size());
    return {};
}

} // namespace sv
