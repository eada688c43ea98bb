#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// The Generate menu: "Again: <genre> / <role>" (id 1) and a separator once a generation was
// chosen, then one submenu per genre holding one item per role, id 1000 + 100 genre + role.
juce::PopupMenu buildGenerateMenu (const juce::String& lastGenre, const juce::String& lastRole);

inline constexpr int generateAgainId = 1;
inline constexpr int firstGenerateId = 1000;

int generateMenuId (int genre, int role);

// The genre and role of a submenu item's id; false for ids that name no genre and role of the
// tables (the "Again" item and a dismissed menu included).
bool generateChoiceOf (int id, juce::String& genre, juce::String& role);
} // namespace ui
