#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ui
{
// Draws text in the current colour with the label face at the height and extra kerning factor,
// placed in the area by the justification and never shortened with an ellipsis.
void drawKernedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                     juce::Justification justification, float height, float extraKerning, bool bold);
} // namespace ui
