#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace app
{
// An invisible component laid over the editor that carries the editor's scale. The framework
// draws the windows it opens for a component (menus, message boxes, dialogs) at that component's
// scale and centres them over it; opened for this one, they match the editor.
class ScaleAnchor : public juce::Component
{
public:
    ScaleAnchor();

    // Covers `area` (in the parent's coordinates) at `scale`.
    void cover (juce::Rectangle<int> area, float scale);
};
} // namespace app
