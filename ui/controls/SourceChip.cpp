#include "ui/controls/SourceChip.h"

#include "ui/kit/Placeholder.h"

namespace ui
{
SourceChip::SourceChip (int id, const juce::String& text) : sourceId (id), label (text)
{
    getProperties().set ("label", label);
}

void SourceChip::paint (juce::Graphics& g) { drawPlaceholder (g, getLocalBounds().toFloat(), label); }
} // namespace ui
