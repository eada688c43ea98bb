#include "ui/pages/ModPage.h"

#include "core/Parameters.h"
#include "ui/controls/Knob.h"
#include "ui/kit/Placeholder.h"

namespace ui
{
ModPage::ModPage (SylvorProcessor& p, std::vector<Knob*>& all) : Page (p, all)
{
    for (int m = 0; m < 4; ++m)
        macroKnobs.push_back (addKnob (ParamIndex::macro1 + m, "Macro " + juce::String (m + 1)));
}

void ModPage::setMacroNames (const juce::StringArray& names)
{
    for (int i = 0; i < (int) macroKnobs.size(); ++i)
    {
        const auto name = names[i];
        macroKnobs[(size_t) i]->setLabel (name.isNotEmpty() ? name : "Macro " + juce::String (i + 1));
    }
}

void ModPage::paint (juce::Graphics& g) { drawPlaceholder (g, getLocalBounds().toFloat(), "ModPage"); }

void ModPage::resized()
{
    // The macro row of the finished page: four equal slots from x 790 to 10 px before the edge.
    const int slot = (getWidth() - 800) / 4;
    for (int m = 0; m < (int) macroKnobs.size(); ++m)
        macroKnobs[(size_t) m]->setBounds (790 + slot * m, 272, juce::jmax (0, slot), 80);
}
} // namespace ui
