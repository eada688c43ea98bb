#include "ui/pages/OscPage.h"

#include "ui/kit/Placeholder.h"

namespace ui
{
OscPage::OscPage (SylvorProcessor& p, std::vector<Knob*>& knobs) : Page (p, knobs) {}

void OscPage::paint (juce::Graphics& g) { drawPlaceholder (g, getLocalBounds().toFloat(), "OscPage"); }

void OscPage::mouseDoubleClick (const juce::MouseEvent&)
{
    if (onEditWavetable)
        onEditWavetable (0);
}
} // namespace ui
