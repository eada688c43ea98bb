#pragma once

#include "core/FxTypes.h"
#include "ui/displays/RackList.h"
#include "ui/pages/Page.h"
#include "ui/render/FrameTimer.h"

#include <array>
#include <atomic>
#include <initializer_list>
#include <utility>
#include <vector>

class SylvorProcessor;

namespace ui
{
class Knob;

// The effects page: the "Rack" panel with the list of the effects in processing order, and a grid
// of three by four module panels, one per effect, each with its power switch, choice boxes and
// knobs. The distortion shows its transfer curve, glowing with the output while it is on; the
// fracture its sixteen grid steps with the current one lit; the resonator the notes it is tuned
// to. Hovering a rack row outlines that effect's module. The 33 ms timer repaints each of the three
// live areas only when what it shows changed.
class FxPage : public Page, public FrameTimer
{
public:
    static constexpr int timerIntervalMs = 33;
    static constexpr int fractureSteps = 16;
    static constexpr int maxResonatorNotes = 4;

    // One effect's panel and its controls (owned by the page base).
    struct FxModule
    {
        int type = 0;
        int panel = -1;
        juce::ToggleButton* power = nullptr;
        juce::ComboBox* firstCombo = nullptr;
        juce::ComboBox* secondCombo = nullptr;
        std::vector<Knob*> knobs;
    };

    // What the three live displays show, read from the parameters and the processor's readouts.
    struct LiveState
    {
        bool distortionOn = false;
        float drive = 0.0f;
        int mode = 0;
        float glow = 0.0f;            // the curve's glow intensity; 0 while the distortion is off
        bool fractureOn = false;
        int fractureStep = -1;        // -1 while the fracture is off
        bool fractureActive = false;
        bool resonatorOn = false;
        int noteCount = 0;            // 0..4 names shown
        std::array<int, maxResonatorNotes> notes { -1, -1, -1, -1 };

        bool sameDistortion (const LiveState& o) const noexcept;
        bool sameFracture (const LiveState& o) const noexcept;
        bool sameResonator (const LiveState& o) const noexcept;
    };

    FxPage (SylvorProcessor& processor, std::vector<Knob*>& allKnobs);
    ~FxPage() override;

    // The rack list's hover: outlines the module of the effect type (-1 for none).
    void setHoveredEffect (int type);

    // The module of an effect type.
    const FxModule& moduleOf (int type) const;
    juce::Rectangle<int> panelBounds (int type) const;

    // The areas the timer may repaint: the whole distortion panel, the bottom 20 px of the
    // fracture panel and the whole resonator panel.
    struct AnimatedRegions
    {
        juce::Rectangle<int> distortion, fracture, resonator;
    };
    AnimatedRegions animatedRegions() const;

    // The distortion's output for curve point i (0..60) at drive d and mode 0..5, and that point
    // in a display box.
    static constexpr int curvePoints = 61;
    static float distortionCurveValue (float drive, int mode, int i) noexcept;
    static juce::Point<float> distortionCurvePoint (juce::Rectangle<float> box, float drive, int mode, int i) noexcept;
    // The display box of the distortion and resonator modules inside a panel.
    static juce::Rectangle<float> displayBox (juce::Rectangle<int> panel) noexcept;
    // The names of the sounding notes the resonator shows: the first min(count, 4) of the list
    // (newest first); the count is clamped to 0..8 first.
    static juce::StringArray resonatorNoteNames (const int* notes, int count);

    // Reads the live state; repaints the areas whose state differs from what is drawn.
    LiveState readLiveState() const noexcept;
    void timerCallback() override;
    const LiveState& getShownState() const noexcept { return shown; }

    void paint (juce::Graphics&) override;
    void resized() override;

    RackList rackList;
    std::vector<FxModule> modules;
    int rackPanel = -1;
    int hoveredEffect = -1;
    juce::TextButton* delaySync = nullptr;
    juce::TextButton* delayPing = nullptr;

private:
    void addEffectModule (FxType type, juce::Colour accent, std::initializer_list<std::pair<const char*, const char*>> knobList,
                          const char* firstCombo = nullptr, const char* secondCombo = nullptr, bool experimental = false);
    void repaintOutline (int type);
    void paintDistortion (juce::Graphics&) const;
    void paintFracture (juce::Graphics&) const;
    void paintResonator (juce::Graphics&) const;

    const std::atomic<float>& rawOf (const char* id) const;

    const std::atomic<float>& distOn;
    const std::atomic<float>& distDrive;
    const std::atomic<float>& distMode;
    const std::atomic<float>& frcOn;
    const std::atomic<float>& resOn;
    LiveState shown;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxPage)
};
} // namespace ui
