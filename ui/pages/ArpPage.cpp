#include "ui/pages/ArpPage.h"

#include "ui/kit/Placeholder.h"

namespace ui
{
ArpPage::ArpPage (SylvorProcessor& p, std::vector<Knob*>& knobs) : processor (p), allKnobs (knobs) {}

void ArpPage::paint (juce::Graphics& g) { drawPlaceholder (g, getLocalBounds().toFloat(), "ArpPage"); }
} // namespace ui
