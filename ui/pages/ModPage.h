#pragma once

#include "core/dsp/LfoShape.h"
#include "ui/controls/SourceChip.h"
#include "ui/displays/LfoEditor.h"
#include "ui/pages/EnvSection.h"
#include "ui/pages/LfoControls.h"
#include "ui/pages/LfoTab.h"
#include "ui/pages/Page.h"
#include "ui/render/FrameTimer.h"

#include <memory>
#include <vector>

class SylvorProcessor;

namespace ui
{
class Knob;

// The page of the modulation sources: four envelope sections across the top; the "LFO" panel
// with eight LFO tabs, the LFO editor, the selected LFO's controls and six ready-made custom
// shapes; the "Macros" panel with the four macro knobs and the chips of the remaining sources.
// Every source on it drags onto any knob. Its 100 ms timer swaps the Rate knob and the division
// box when an LFO's sync switch changes.
class ModPage : public Page, public FrameTimer
{
public:
    using EnvSection = ui::EnvSection;
    using LfoControls = ui::LfoControls;

    static constexpr int timerIntervalMs = 100;
    static constexpr int numShapePresets = 5;
    // "Ramp", "Decay", "Tri", "Pump", "Steps"; "Rand" follows them on the page.
    static const char* shapePresetName (int k);
    static std::vector<LfoPoint> shapePreset (int k);
    // The random custom shape "Rand" makes: 4 to 9 segments with evenly spaced points, each with
    // a random height and bend (the height drawn first).
    static std::vector<LfoPoint> randomShape (juce::Random& random);

    ModPage (SylvorProcessor& processor, std::vector<Knob*>& allKnobs);
    ~ModPage() override;

    // Labels macro knob i with names[i] when that is present and not empty, else "Macro " + (i + 1);
    // only a knob whose label changes repaints.
    void setMacroNames (const juce::StringArray& names);
    // Shows LFO i in the editor, lights its tab and shows its controls.
    void selectLfo (int i);
    // Switches the selected LFO to its custom shape in one host gesture and hands it the points.
    void loadShapePoints (const std::vector<LfoPoint>& points);
    void randomiseShape();
    // Shows the selected LFO's controls alone, the Rate knob or the division box by its sync switch.
    void updateLfoControls();

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    std::vector<EnvSection> envSections;
    std::vector<LfoControls> lfoControls;
    std::vector<std::unique_ptr<LfoTab>> lfoTabs;
    LfoEditor lfoEditor;
    std::vector<juce::TextButton*> shapeButtons;
    int lfoPanel = -1, macrosPanel = -1;
    int selectedLfo = 0;
    // The four macro knobs, parameters "macro1" to "macro4" in order.
    std::vector<Knob*> macroKnobs;
    // "M1" to "M4", then "Velo", "Note", "Wheel", "AT", "Rand".
    std::vector<std::unique_ptr<SourceChip>> sourceChips;
    // The generator of "Rand", seeded by the framework; tests seed it.
    juce::Random random;

protected:
    // With a backdrop the LFO editor takes its corners from the page's layer and is opaque.
    void backdropChanged() override;
};
} // namespace ui
