#include "ui/pages/FxPage.h"

#include "ui/kit/Placeholder.h"

namespace ui
{
FxPage::FxPage (SylvorProcessor& p, std::vector<Knob*>& knobs) : Page (p, knobs) {}

void FxPage::paint (juce::Graphics& g) { drawPlaceholder (g, getLocalBounds().toFloat(), "FxPage"); }
} // namespace ui
