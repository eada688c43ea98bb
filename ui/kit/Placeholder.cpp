/*
 * Draws the placeholder outline and name, either alone or over an opaque rounded backdrop that the
 * outline then frames.
 */
#include "ui/kit/Placeholder.h"

#include "ui/kit/KernedText.h"
#include "ui/kit/Palette.h"

namespace ui
{
void drawPlaceholder (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& name,
                      juce::Justification placement)
{
    g.setColour (alpha (Palette::cyan, 0.22f));
    g.drawRoundedRectangle (area.reduced (0.5f), 6.0f, 1.0f);
    g.setColour (Palette::textDim);
    // The name is inset by an eighth of the width, capped at 16, so a 96-wide area keeps 12 clear
    // on each side.
    drawKernedText (g, name, area.reduced (juce::jmin (16.0f, area.getWidth() / 8.0f), 0.0f), placement, 11.0f, 0.15f, true);
}

void drawOverlayPlaceholder (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& name)
{
    g.setColour (alpha (Palette::background, 0.94f));
    g.fillRoundedRectangle (area, 10.0f);
    drawPlaceholder (g, area, name);
}
} // namespace ui
