#pragma once

#include "ui/pages/Page.h"

#include <vector>

class SylvorProcessor;

namespace ui
{
class Knob;

// The effects page. Until its controls are built it shows its outline and name; the knobs
// it creates will be entered in the editor-wide list.
class FxPage : public Page
{
public:
    FxPage (SylvorProcessor& processor, std::vector<Knob*>& allKnobs);

    void paint (juce::Graphics&) override;
};
} // namespace ui
