#pragma once

#include "ui/displays/ArpView.h"
#include "ui/displays/ChordView.h"
#include "ui/pages/Page.h"

#include <vector>

class SylvorProcessor;

namespace ui
{
class Knob;

// The arpeggiator page: the "Arpeggiator" panel with its switch, mode and rate, "Latch", the
// Octaves, Gate and Swing knobs and the roll of the notes it plays; and the "Chord Memory" panel
// with its switch, chord type, Spread and the keyboard of the chord every key plays. The controls
// are owned by the page base and only pointed to here.
class ArpPage : public Page
{
public:
    ArpPage (SylvorProcessor& processor, std::vector<Knob*>& allKnobs);

    void paint (juce::Graphics&) override;
    void resized() override;

    int arpPanel = -1;
    int chordPanel = -1;
    juce::ToggleButton* arpOn = nullptr;
    ArpView arpView;
    juce::ComboBox* modeCombo = nullptr;
    juce::ComboBox* rateCombo = nullptr;
    juce::TextButton* latchButton = nullptr;
    // Octaves, Gate, Swing.
    std::vector<Knob*> arpKnobs;
    ChordView chordView;
    juce::ToggleButton* chordOn = nullptr;
    juce::ComboBox* chordTypeCombo = nullptr;
    Knob* spreadKnob = nullptr;
};
} // namespace ui
