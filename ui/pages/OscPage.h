#pragma once

#include "ui/pages/Page.h"

#include <functional>
#include <vector>

class SylvorProcessor;

namespace ui
{
class Knob;

// The oscillator page. Until its controls are built it shows its outline and name; the knobs it
// creates will be entered in the editor-wide list.
class OscPage : public Page
{
public:
    OscPage (SylvorProcessor& processor, std::vector<Knob*>& allKnobs);

    // Asks the main view to open the wavetable editor for oscillator 0..2; nothing when unset.
    std::function<void (int)> onEditWavetable;

    void paint (juce::Graphics&) override;
    // Until the oscillator displays exist, a double-click anywhere opens oscillator A's table.
    void mouseDoubleClick (const juce::MouseEvent&) override;
};
} // namespace ui
