/*
 * Tests ui::filterPresets, the chip and genre label builders and describeEmptyList against small
 * hand-built libraries. fixture() makes eight presets with favourites and ratings keyed as
 * "genre/name", including two genres differing only in case and one user preset. Table cases pair
 * a PresetFilter with the expected positions, in library order unless top rated is on. Separate
 * tests cover out-of-range ratings, an empty library, label order and the empty-list texts.
 */
#include "ui/browser/PresetFilter.h"

#include <gtest/gtest.h>

namespace
{
// Builds a preset; only "My Pad" passes false for the factory flag.
PresetEntry entry (const char* name, const char* genre, const char* category, bool factory = true)
{
    PresetEntry e;
    e.name = name;
    e.genre = genre;
    e.category = category;
    e.isFactory = factory;
    return e;
}

// Eight presets: two genres that differ only in case, a user preset, favourites (one listed under
// a key of the wrong case) and three ratings.
PresetLibrary fixture()
{
    PresetLibrary library;
    library.presets = {
        entry ("Deep Pulse", "House", "Bass"),       // 0
        entry ("Warm Keys", "House", "Keys"),        // 1: favourite, 3 stars
        entry ("Night Stab", "house", "Stab"),       // 2
        entry ("Acid Line", "Techno", "Bass"),       // 3: 5 stars
        entry ("Big Lead", "Techno", "Lead"),        // 4: favourite
        entry ("My Pad", "User", "Pad", false),      // 5: favourite, 5 stars
        entry ("Glass Bell", "Techno", "Bell"),      // 6
        entry ("Soft Chord", "Trance", "Chord"),     // 7
    };
    // "house/Deep Pulse" matches no preset, since Deep Pulse's genre is "House". The favourites
    // therefore come out as 1, 4 and 5.
    library.favourites = { "House/Warm Keys", "Techno/Big Lead", "User/My Pad", "house/Deep Pulse" };
    library.ratings.set ("House/Warm Keys", 3);
    library.ratings.set ("Techno/Acid Line", 5);
    library.ratings.set ("User/My Pad", 5);
    return library;
}

TEST (PresetFilter, TheRuleOverAnEightPresetLibrary)
{
    const auto library = fixture();
    struct Case
    {
        const char* what;
        ui::PresetFilter filter;
        std::vector<int> expected;
    };
    // Initialisers follow the field order: genre, category, favourites-only flag, search,
    // top-rated flag. Genre and category match exactly. Each search word must appear, ignoring
    // case, in the name, genre or category. "B" matches Bass, Stab, Big Lead and Glass Bell,
    // giving 0, 2, 3, 4, 6. Top rated puts 5-star presets 3 and 5 first in library order, then 1
    // at 3 stars, then the unrated presets.
    const Case cases[] = {
        { "nothing asked", {}, { 0, 1, 2, 3, 4, 5, 6, 7 } },
        { "exact genre", { "House", {}, false, {}, false }, { 0, 1 } },
        { "the other case is another genre", { "house", {}, false, {}, false }, { 2 } },
        { "exact category", { {}, "Bass", false, {}, false }, { 0, 3 } },
        { "category in lower case", { {}, "bass", false, {}, false }, {} },
        { "genre and category", { "Techno", "Bass", false, {}, false }, { 3 } },
        { "last word of the name, first of the genre", { {}, {}, false, "Line Techno", false }, { 3 } },
        { "across genre and category", { {}, {}, false, "user pad", false }, { 5 } },
        { "case and blanks ignored", { {}, {}, false, "  PULSE house  ", false }, { 0 } },
        { "one letter", { {}, {}, false, "B", false }, { 0, 2, 3, 4, 6 } },
        { "blank search is no search", { {}, {}, false, "   ", false }, { 0, 1, 2, 3, 4, 5, 6, 7 } },
        { "nothing found", { {}, {}, false, "zzz", false }, {} },
        { "favourites of every category, keys exact", { {}, {}, true, {}, false }, { 1, 4, 5 } },
        { "favourites of one genre", { "Techno", {}, true, {}, false }, { 4 } },
        { "top rated: 5, 5, 3, then library order", { {}, {}, false, {}, true }, { 3, 5, 1, 0, 2, 4, 6, 7 } },
        { "top rated within a category", { {}, "Bass", false, {}, true }, { 3, 0 } },
        { "top rated favourites", { {}, {}, true, {}, true }, { 5, 1, 4 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ui::filterPresets (library, c.filter), c.expected) << c.what;
}

TEST (PresetFilter, RatingsOutsideOneToFiveStillOrder)
{
    // A hand-edited library file may hold any number; the order follows it unclamped.
    auto library = fixture();
    // Rating 9 puts preset 7 first. Rating -2 sorts preset 0 below the unrated presets 2, 4 and 6.
    library.ratings.set ("Trance/Soft Chord", 9);
    library.ratings.set ("House/Deep Pulse", -2);
    ui::PresetFilter filter;
    filter.topRated = true;
    EXPECT_EQ (ui::filterPresets (library, filter), (std::vector<int> { 7, 3, 5, 1, 2, 4, 6, 0 }));
}

TEST (PresetFilter, EmptyLibraryShowsNothingAndOffersAllAndFavourites)
{
    // Even with no presets, top rated and a search give an empty result. The "All", "Favourites"
    // and "All Genres" labels remain.
    PresetLibrary library;
    ui::PresetFilter filter;
    filter.topRated = true;
    filter.search = "a";
    EXPECT_TRUE (ui::filterPresets (library, filter).empty());
    EXPECT_EQ (ui::categoryChipLabels (library), juce::StringArray ("All", "Favourites"));
    EXPECT_EQ (ui::genreRowLabels (library), juce::StringArray ("All Genres"));
}

TEST (PresetFilter, LabelsComeFromTheLibrary)
{
    const auto library = fixture();
    // Categories come sorted between "All" and "Favourites". Genres keep the order of first
    // appearance, and "House" and "house" stay separate.
    EXPECT_EQ (ui::categoryChipLabels (library),
               juce::StringArray ({ "All", "Bass", "Bell", "Chord", "Keys", "Lead", "Pad", "Stab", "Favourites" }));
    EXPECT_EQ (ui::genreRowLabels (library), juce::StringArray ({ "All Genres", "House", "house", "Techno", "User", "Trance" }));
}
// What an empty list says: the title names the search, the hint every filter that narrows it.
TEST (PresetFilter, AnEmptyListSaysWhyAndHowToSeeMore)
{
    struct Case
    {
        const char* genre;
        const char* category;
        bool favourites;
        const char* search;
        const char* title;
        const char* hint;
    };
    // The title quotes the trimmed search. The hint names the narrowing filters in a fixed order:
    // search, genre, category. The favourites case adds how to make a favourite.
    const Case cases[] = {
        { "", "", false, " qqq ", "No presets match \"qqq\"", "To see more, clear the search." },
        { "House", "", false, "", "No presets match", "To see more, choose All Genres." },
        { "House", "Bell", false, "zz", "No presets match \"zz\"",
          "To see more, clear the search, choose All Genres or choose the All chip." },
        { "", "", true, "", "No favourites match",
          "Click the star beside a preset to make it a favourite. To see more, choose the All chip." },
    };
    for (const auto& c : cases)
    {
        ui::PresetFilter filter;
        filter.genre = c.genre;
        filter.category = c.category;
        filter.favouritesOnly = c.favourites;
        filter.search = c.search;
        const auto text = ui::describeEmptyList (filter, false);
        EXPECT_EQ (text.title, juce::String (c.title));
        EXPECT_EQ (text.hint, juce::String (c.hint));
    }
    // With the second argument set, the title is "No presets yet" even for an empty filter.
    const auto none = ui::describeEmptyList ({}, true);
    EXPECT_EQ (none.title, "No presets yet");
}
} // namespace
