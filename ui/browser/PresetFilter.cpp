#include "ui/browser/PresetFilter.h"

#include <algorithm>

namespace ui
{
namespace
{
// The favourite keys sorted once, so each entry costs one binary search instead of a scan.
struct FavouriteKeys
{
    explicit FavouriteKeys (const juce::StringArray& favourites) : keys (favourites.begin(), favourites.end())
    {
        std::sort (keys.begin(), keys.end(), less);
    }

    bool contains (const juce::String& key) const
    {
        const auto it = std::lower_bound (keys.begin(), keys.end(), key, less);
        return it != keys.end() && *it == key;
    }

    static bool less (const juce::String& a, const juce::String& b) { return a.compare (b) < 0; }

    std::vector<juce::String> keys;
};

// Case-insensitive search in the joined text, reusing one buffer for every entry.
class SearchText
{
public:
    explicit SearchText (const juce::String& search) : needle (search) {}

    bool isEmpty() const noexcept { return needle.isEmpty(); }

    bool foundIn (const PresetEntry& entry)
    {
        joined.clear();
        joined << entry.name << ' ' << entry.genre << ' ' << entry.category;
        return joined.containsIgnoreCase (needle);
    }

private:
    juce::String needle, joined;
};
} // namespace

bool compareByRating (const RatedPosition& a, const RatedPosition& b) { return a.rating > b.rating; }

std::vector<int> filterPresets (const PresetLibrary& library, const PresetFilter& filter)
{
    SearchText search (filter.search.trim());
    const FavouriteKeys favourites (filter.favouritesOnly ? library.favourites : juce::StringArray());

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
        if (filter.favouritesOnly && ! favourites.contains (presetKey (entry)))
            continue;
        shown.push_back ((int) i);
    }

    if (filter.topRated)
    {
        std::vector<RatedPosition> rated;
        rated.reserve (shown.size());
        for (const int position : shown)
            rated.push_back ({ position, library.getRating (presets[(size_t) position]) });
        std::stable_sort (rated.begin(), rated.end(), compareByRating);
        for (size_t k = 0; k < rated.size(); ++k)
            shown[k] = rated[k].position;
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
} // namespace ui
