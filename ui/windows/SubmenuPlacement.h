#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// A menu too tall for the screen is laid out in columns, and the framework opens a submenu at the
// right edge of its item: over the menu's next column, which it hides while it is open. A submenu
// shows beside the column of its item instead: left of the menu for the first column, right of it
// otherwise (the last column's stays where the framework put it), wherever the screen has room.
//
// The left x of the submenu, all rectangles in one coordinate space: the menu, the item the
// submenu belongs to, the submenu as the framework placed it and the screen area it may use.
int submenuXBesideItsColumn (juce::Rectangle<int> menu, juce::Rectangle<int> item, juce::Rectangle<int> submenu,
                             juce::Rectangle<int> screen);

// Moves a menu window that has just been laid out, when it is a submenu opened by the mouse from
// an item in a column other than its menu's last. Called by the look and feel as every menu
// window is prepared.
//
// It knows how the framework (7.0.5) builds menus: each menu is a window of its own on the desktop
// named "menu", holding one child per item; a submenu window is prepared after its position is set
// and before it shows, and it keeps to its horizontal place afterwards. Where any of that is not
// so, it leaves the window where it is. The e2e scenario "dialogs_at_scale" opens the Generate
// menu at 2x and checks the submenu against its menu's columns.
void placeSubmenuBesideItsColumn (juce::Component& menuWindow);
} // namespace ui
