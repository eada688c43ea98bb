#include "ui/pages/MatrixView.h"

#include "ui/kit/ModSlotValues.h"
#include "ui/kit/Placeholder.h"

namespace ui
{
MatrixView::MatrixView (juce::AudioProcessorValueTreeState& tree) : slots (ModSlotValues::of (tree))
{
    for (int s = 0; s < numSlots; ++s)
    {
        sources[(size_t) s] = slots->source (s);
        destinations[(size_t) s] = slots->destination (s);
    }
}

MatrixView::~MatrixView() = default;

bool MatrixView::refresh()
{
    bool changed = false;
    for (int s = 0; s < numSlots; ++s)
    {
        const int source = slots->source (s), destination = slots->destination (s);
        if (source != sources[(size_t) s] || destination != destinations[(size_t) s])
        {
            sources[(size_t) s] = source;
            destinations[(size_t) s] = destination;
            changed = true;
        }
    }
    if (changed)
        repaint();
    return changed;
}

void MatrixView::paint (juce::Graphics& g) { drawPlaceholder (g, getLocalBounds().toFloat(), "MatrixView"); }
} // namespace ui
