#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
class Knob;
class Page;

// The controls of one LFO on the modulation page: shape, division, Rate, "Sync", "Retrig" and
// "1-Shot". All eight sets share one place; only the selected LFO's set is shown, with the Rate
// knob or the division box by its sync switch. The controls are owned by the page.
struct LfoControls
{
    // Builds the set on the page in the order shape, division, Rate, Sync, Retrig, 1-Shot.
    LfoControls (Page& page, int lfo);

    void layout() const;
    // Shows the set when its LFO is selected: the division box while synced, else the Rate knob.
    void show (bool selected, bool synced) const;

    juce::ComboBox* shape = nullptr;
    juce::ComboBox* division = nullptr;
    Knob* rate = nullptr;
    juce::TextButton* sync = nullptr;
    juce::TextButton* retrig = nullptr;
    juce::TextButton* oneShot = nullptr;
};
} // namespace ui
