/*
 * Free functions through which a modulation source reaches the drag overlay. Each call looks the
 * overlay up again and forwards the event or highlight id to it.
 */
#include "ui/controls/ModDrag.h"

#include "ui/controls/ModDragOverlay.h"

namespace ui
{
ModDragOverlay* findModDragOverlay (juce::Component& source)
{
    // Searches the children of each ancestor, nearest first, and returns the first overlay found;
    // the source itself is never checked.
    for (auto* parent = source.getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        for (auto* child : parent->getChildren())
            if (auto* overlay = dynamic_cast<ModDragOverlay*> (child))
                return overlay;
    return nullptr;
}

void updateModDrag (juce::Component& source, int sourceId, const juce::MouseEvent& e)
{
    if (auto* overlay = findModDragOverlay (source))
        overlay->updateDrag (source, sourceId, e);
}

void finishModDrag (juce::Component& source, const juce::MouseEvent& e)
{
    if (auto* overlay = findModDragOverlay (source))
        overlay->finishDrag (source, e);
}

void setModHighlight (juce::Component& source, int sourceId)
{
    if (auto* overlay = findModDragOverlay (source))
        overlay->highlightSource = sourceId;
}
} // namespace ui
