#pragma once

#include "ui/pages/Page.h"

#include <vector>

class SylvorProcessor;

namespace ui
{
class Knob;

// The modulation page. Its four macro knobs already work; the rest shows its outline and name
// until it is built.
class ModPage : public Page
{
public:
    ModPage (SylvorProcessor& processor, std::vector<Knob*>& allKnobs);

    // Labels macro knob i with names[i] when that is present and not empty, else "Macro " + (i + 1);
    // only a knob whose label changes repaints.
    void setMacroNames (const juce::StringArray& names);

    // The four macro knobs, parameters "macro1" to "macro4" in order.
    std::vector<Knob*> macroKnobs;

    void paint (juce::Graphics&) override;
    void resized() override;
};
} // namespace ui
