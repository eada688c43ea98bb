#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// The topmost layer of the main view, which will draw the cable of a modulation drag. It takes no
// clicks and, with no drag in progress, draws nothing.
class ModDragOverlay : public juce::Component
{
public:
    ModDragOverlay();

    // The source being dragged, 0 when no drag is in progress.
    int dragSource = 0;
    // The source under the mouse, 0 when none.
    int highlightSource = 0;
};
} // namespace ui
