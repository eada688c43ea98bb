#include "ui/shell/Header.h"

#include "ui/kit/Placeholder.h"

namespace ui
{
Header::Header (SylvorProcessor& p) : processor (p) {}

// The preset bar and the top-row buttons lie over the middle and the right of the header.
void Header::paint (juce::Graphics& g)
{
    drawPlaceholder (g, getLocalBounds().toFloat(), "Header", juce::Justification::centredLeft);
}
} // namespace ui
