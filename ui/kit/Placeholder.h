#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ui
{
// Stands in for a part of the editor that is not built yet: a faint rounded outline over the area
// with the part's name, centred unless another placement keeps it clear of what lies on top.
void drawPlaceholder (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& name,
                      juce::Justification placement = juce::Justification::centred);

// The same over an opaque backdrop, for the overlays that cover the pages.
void drawOverlayPlaceholder (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& name);
} // namespace ui
