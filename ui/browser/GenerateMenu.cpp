/*
 * Packs each genre and role pair of the generator's tables into one popup menu id and unpacks it
 * again, and builds the menu from those same tables, so the ids the menu hands out and the choices
 * they decode to always match.
 */
#include "ui/browser/GenerateMenu.h"

#include "generator/GeneratorRoles.h"
#include "generator/GenreTable.h"

namespace ui
{
namespace
{
// Leaves room for 100 roles per genre; a role index of 100 or more would land in the next genre's
// range.
constexpr int idsPerGenre = 100;

// Builds the string from the pointer and the byte count, so the table text needs no terminating
// zero.
juce::String fromTable (const std::string& text) { return juce::String::fromUTF8 (text.data(), (int) text.size()); }
} // namespace

// Example: genre 2, role 5 gives 1000 + 200 + 5 = 1205.
int generateMenuId (int genre, int role) { return firstGenerateId + idsPerGenre * genre + role; }

bool generateChoiceOf (int id, juce::String& genre, juce::String& role)
{
    // Ids below 1000, such as the Again item's 1 and the 0 of a dismissed menu, name no choice.
    if (id < firstGenerateId)
        return false;
    const auto& genres = sv::genreNames();
    const auto& roles = sv::generatorRoles();
    const int g = (id - firstGenerateId) / idsPerGenre;
    const int r = (id - firstGenerateId) % idsPerGenre;
    // Decoding 1205 gives genre 2 and role 5; an index past the end of either table is rejected.
    if (g >= (int) genres.size() || r >= (int) roles.size())
        return false;
    genre = fromTable (genres[(size_t) g]);
    role = fromTable (roles[(size_t) r]);
    return true;
}

juce::PopupMenu buildGenerateMenu (const juce::String& lastGenre, const juce::String& lastRole)
{
    juce::PopupMenu menu;
    // The Again item appears only once a last genre is known.
    if (lastGenre.isNotEmpty())
    {
        menu.addItem (generateAgainId, "Again: " + lastGenre + " / " + lastRole);
        menu.addSeparator();
    }

    const auto& genres = sv::genreNames();
    const auto& roles = sv::generatorRoles();
    for (size_t g = 0; g < genres.size(); ++g)
    {
        juce::PopupMenu roleMenu;
        for (size_t r = 0; r < roles.size(); ++r)
            roleMenu.addItem (generateMenuId ((int) g, (int) r), fromTable (roles[r]));
        menu.addSubMenu (fromTable (genres[g]), roleMenu);
    }
    return menu;
}
} // namespace ui
