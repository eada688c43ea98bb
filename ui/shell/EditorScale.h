#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// The scale of the editor that is, or holds, `component` (SylvorEditor::getScale), for windows of
// their own opened for it (dialogs, file choosers, menus) that should match the editor: 1 when the
// component is in no editor. The one way the editor's scale is found outside the editor.
float editorScaleOf (const juce::Component* component);
} // namespace ui
