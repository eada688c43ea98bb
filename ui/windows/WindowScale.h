#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// The scale at which a window opened for a component shows: for anything inside the editor, the
// editor's own (its view is laid out in one size and scaled to the window), so menus, boxes,
// dialogs and file choosers read at the size the musician chose. The one way the editor's scale is
// found: the framework sizes its menus and alert windows by the same measure of their component.
float windowScaleFor (const juce::Component& component);
} // namespace ui
