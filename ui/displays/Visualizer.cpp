#include "ui/displays/Visualizer.h"

#include "ui/kit/Placeholder.h"

namespace ui
{
Visualizer::Visualizer (SylvorProcessor& p) : processor (p) {}

void Visualizer::paint (juce::Graphics& g) { drawPlaceholder (g, getLocalBounds().toFloat(), "Visualizer"); }
} // namespace ui
