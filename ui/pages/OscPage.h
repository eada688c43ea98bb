#pragma once

#include "ui/displays/FilterDisplay.h"
#include "ui/displays/WavetableDisplay.h"
#include "ui/pages/Page.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class SylvorProcessor;

namespace ui
{
class Knob;

// The oscillator page: the three wavetable oscillators A, B and C across the top, each with its
// table, route, wavetable display, pitch, level and unison knobs and two warps; below them the sub
// oscillator, the noise source and the two filters with their response displays and the filter
// routing. The controls are owned by the page base and only pointed to here; the displays are
// owned by their sections.
class OscPage : public Page
{
public:
    struct OscSection
    {
        int panel = -1;
        juce::ToggleButton* on = nullptr;
        juce::ComboBox* table = nullptr;
        juce::ComboBox* route = nullptr;
        juce::ComboBox* warp1 = nullptr;
        juce::ComboBox* warp2 = nullptr;
        juce::TextButton* edit = nullptr;
        std::unique_ptr<WavetableDisplay> display;
        std::vector<Knob*> firstRow;    // Position, Level, Pan, Octave, Semi
        std::vector<Knob*> secondRow;   // Fine, Unison, Detune, Width, Phase
        Knob* warp1Amount = nullptr;
        Knob* warp2Amount = nullptr;
    };

    struct FilterSection
    {
        int panel = -1;
        juce::ToggleButton* on = nullptr;
        juce::ComboBox* type = nullptr;
        std::unique_ptr<FilterDisplay> display;
        std::vector<Knob*> firstRow;    // Cutoff, Reso, Drive
        std::vector<Knob*> secondRow;   // Key, Mix
    };

    OscPage (SylvorProcessor& processor, std::vector<Knob*>& allKnobs);

    void resized() override;

    // Asks the main view to open the wavetable editor for oscillator 0..2; nothing when unset.
    std::function<void (int)> onEditWavetable;
    std::array<OscSection, 3> oscSections;
    int subPanel = -1;
    int noisePanel = -1;
    juce::ToggleButton* subOn = nullptr;
    juce::ToggleButton* noiseOn = nullptr;
    juce::ComboBox* subShape = nullptr;
    juce::ComboBox* subRoute = nullptr;
    juce::ComboBox* noiseType = nullptr;
    juce::ComboBox* noiseRoute = nullptr;
    juce::ComboBox* routingCombo = nullptr;
    std::vector<Knob*> subKnobs;     // Octave, Level, Pan
    std::vector<Knob*> noiseKnobs;   // Level, Pan
    std::array<FilterSection, 2> filterSections;

private:
    void buildOscillator (int oscillator);
    void buildFilter (int filter);
    void editWavetable (int oscillator);
};
} // namespace ui
