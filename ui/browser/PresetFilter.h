#pragma once

#include "presets/PresetLibrary.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace ui
{
// What the browser's controls ask of the list of presets.
struct PresetFilter
{
    juce::String genre;            // exact genre, empty for every genre
    juce::String category;         // exact category, empty for every category
    bool favouritesOnly = false;   // only the user's favourites, of every category
    juce::String search;           // found in name, genre and category; trimmed, case ignored
    bool topRated = false;         // more stars first, equal ratings in library order
};

// A shown preset with its rating, read once per filtering.
struct RatedPosition
{
    int position = 0;
    int rating = 0;
};

// The "Top Rated" order: more stars first.
bool compareByRating (const RatedPosition& a, const RatedPosition& b);

// The library positions the filter lets through, in display order. A search is matched against
// name + " " + genre + " " + category, so it may run across the blanks between them.
std::vector<int> filterPresets (const PresetLibrary& library, const PresetFilter& filter);

// The labels of the category chips: "All", the library's categories, "Favourites".
juce::StringArray categoryChipLabels (const PresetLibrary& library);

// The genre column: "All Genres", then the library's genres.
juce::StringArray genreRowLabels (const PresetLibrary& library);

// What the list says when it is empty: a title and how to see more.
struct EmptyListText
{
    juce::String title, hint;
};
EmptyListText describeEmptyList (const PresetFilter& filter, bool libraryEmpty);

inline const juce::String allCategoriesLabel { "All" };
inline const juce::String favouritesLabel { "Favourites" };
inline const juce::String allGenresLabel { "All Genres" };
} // namespace ui
