#include "ui/browser/PresetBar.h"

#include "ui/kit/Placeholder.h"

namespace ui
{
PresetBar::PresetBar (SylvorProcessor& p) : processor (p) {}

void PresetBar::paint (juce::Graphics& g) { drawPlaceholder (g, getLocalBounds().toFloat(), "PresetBar"); }
} // namespace ui
