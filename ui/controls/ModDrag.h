#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
class ModDragOverlay;

// The calls every modulation source makes from its mouse handlers so it can be dragged onto a
// knob. Each finds the drag overlay by walking up from the source through its parents, looking
// among each parent's children; without one the call does nothing.

// From mouseDrag, with the source's ModSource id.
void updateModDrag (juce::Component& source, int sourceId, const juce::MouseEvent& e);
// From mouseUp.
void finishModDrag (juce::Component& source, const juce::MouseEvent& e);
// From mouseEnter with the source's id and from mouseExit with 0: the knobs the source already
// modulates are ringed while it is highlighted.
void setModHighlight (juce::Component& source, int sourceId);

// The overlay those calls use, or null.
ModDragOverlay* findModDragOverlay (juce::Component& source);
} // namespace ui
