#include "ui/browser/PresetFilter.h"

#include <algorithm>

namespace ui
{
namespace
{
// Preset keys (genre + "/" + name) as UTF-8 bytes, sorted once per filtering, so each entry costs
// one binary search and no allocation: its own key is built in a buffer that is reused.
class KeySet
{
public:
    void add (const juce::String& key) { keys.push_back (key.toStdString()); }
    void sort() { std::sort (keys.begin(), keys.end()); }
    bool isEmpty() const noexcept { return keys.empty(); }

    bool contains (const PresetEntry& entry)
    {
        buffer.assign (entry.genre.toRawUTF8());
        buffer += '/';
        buffer += entry.name.toRawUTF8();
        return std::binary_search (keys.begin(), keys.end(), buffer);
    }

private:
    std::vector<std::string> keys;
    std::string buffer;
};

// Case-insensitive search in name + " " + genre + " " + category. A search without a blank cannot
// run across the single blanks that join the three, so it is looked for in each alone, which
// needs no joined copy; only a search with a blank is matched against the joined text.
class SearchText
{
public:
    explicit SearchText (const juce::String& search) : needle (search), spansParts (search.containsChar (' ')) {}

    bool isEmpty() const noexcept { return needle.isEmpty(); }

    bool foundIn (const PresetEntry& entry) const
    {
        if (! spansParts)
            return entry.name.containsIgnoreCase (needle) || entry.genre.containsIgnoreCase (needle)
                   || entry.category.containsIgnoreCase (needle);
        return (entry.name + " " + entry.genre + " " + entry.category).containsIgnoreCase (needle);
    }

private:
    juce::String needle;
    bool spansParts;
};
} // namespace

bool compareByRating (const RatedPosition& a, const RatedPosition& b) { return a.rating > b.rating; }

std::vector<int> filterPresets (const PresetLibrary& library, const PresetFilter& filter)
{
    const SearchText search (filter.search.trim());
    KeySet favourites;
    if (filter.favouritesOnly)
    {
        for (const auto& key : library.favourites)
            favourites.add (key);
        favourites.sort();
    }

    std::vector<int> shown;
    const auto& presets = library.presets;
    for (size_t i = 0; i < presets.size(); ++i)
    {
        const auto& entry = presets[i];
        if (filter.genre.isNotEmpty() && entry.genre != filter.genre)
            continue;
        if (filter.category.isNotEmpty() && entry.category != filter.category)
            continue;
        if (! search.isEmpty() && ! search.foundIn (entry))
            continue;
        if (filter.favouritesOnly && ! favourites.contains (entry))
            continue;
        shown.push_back ((int) i);
    }

    if (filter.topRated)
    {
        // Only entries with a stored rating need the library's own reading of it.
        KeySet rated;
        for (const auto& member : library.ratings)
            rated.add (member.name.toString());
        rated.sort();

        std::vector<RatedPosition> order;
        order.reserve (shown.size());
        for (const int position : shown)
        {
            const auto& entry = presets[(size_t) position];
            order.push_back ({ position, rated.contains (entry) ? library.getRating (entry) : 0 });
        }
        std::stable_sort (order.begin(), order.end(), compareByRating);
        for (size_t k = 0; k < order.size(); ++k)
            shown[k] = order[k].position;
    }
    return shown;
}

juce::StringArray categoryChipLabels (const PresetLibrary& library)
{
    auto labels = library.getCategories();
    labels.insert (0, allCategoriesLabel);
    labels.add (favouritesLabel);
    return labels;
}

juce::StringArray genreRowLabels (const PresetLibrary& library)
{
    auto labels = library.getGenres();
    labels.insert (0, allGenresLabel);
    return labels;
}
EmptyListText describeEmptyList (const PresetFilter& filter, bool libraryEmpty)
{
    if (libraryEmpty)
        return { "No presets yet", "Save a sound to start your library." };

    const auto search = filter.search.trim();
    juce::StringArray remedies;
    if (search.isNotEmpty())
        remedies.add ("clear the search");
    if (filter.genre.isNotEmpty())
        remedies.add ("choose " + allGenresLabel);
    if (filter.category.isNotEmpty() || filter.favouritesOnly)
        remedies.add ("choose the " + allCategoriesLabel + " chip");

    EmptyListText text;
    text.title = filter.favouritesOnly ? "No favourites match" : "No presets match";
    if (search.isNotEmpty())
        text.title << " \"" << search << "\"";
    if (filter.favouritesOnly)
        text.hint = "Click the star beside a preset to make it a favourite. ";
    if (! remedies.isEmpty())
    {
        auto list = remedies.joinIntoString (", ", 0, remedies.size() - 1);
        list << (remedies.size() > 1 ? " or " : "") << remedies[remedies.size() - 1];
        text.hint << "To see more, " << list << ".";
    }
    return text;
}
} // namespace ui
