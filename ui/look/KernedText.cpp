/*
 * Sets the label face at the given height, weight and extra kerning, then draws the text whole in
 * the area.
 */
#include "ui/look/KernedText.h"

#include "ui/look/Fonts.h"

namespace ui
{
void drawKernedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                     juce::Justification justification, float height, float extraKerning, bool bold)
{
    g.setFont (makeFont (height, bold).withExtraKerningFactor (extraKerning));
    g.drawText (text, area, justification, false);
}
} // namespace ui
