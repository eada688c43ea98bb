#pragma once

#include "core/Parameters.h"
#include "ui/controls/PrimaryButtonSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace ui
{
class ModSlotValues;

// A rotary control bound to one parameter of the table, with a label strip under it, the arc of
// the modulation aimed at it with a live-value dot, a tag naming its sources that can be dragged
// to change the last one's amount, and a right-click menu with per-slot amount sliders.
class Knob : public juce::Component,
             public juce::SettableTooltipClient,
             private juce::Slider::Listener
{
public:
    // One slot that aims at this knob's parameter.
    struct Modulation
    {
        int slot = 0;
        int source = 0;
        float amount = 0.0f;

        bool operator== (const Modulation& other) const noexcept
        {
            return slot == other.slot && source == other.source && amount == other.amount;
        }
        bool operator!= (const Modulation& other) const noexcept { return ! operator== (other); }
    };

    class Badge;
    class AmountItem;

    // The rotary travel: 1.22 pi to 2.78 pi, clockwise from twelve o'clock.
    static constexpr float startAngle = 3.8327432f;
    static constexpr float endAngle = 8.733627f;

    // The label is the parameter's display name when empty.
    Knob (juce::AudioProcessorValueTreeState& tree, int parameterIndex, const juce::String& label);
    ~Knob() override;

    // Called every timer tick with the parameter's live modulation offset and the highlighted
    // source (0 for none), and after menu commands and drops. Reads the slots, and repaints only
    // when the modulation list, the highlight or the live offset (beyond 0.0001) changed.
    void refreshModulation (float liveOffset, int highlightedSource);

    // A temporary text for the label strip (empty clears it), in the readout font; repaints.
    void setReadout (const juce::String& text);
    static juce::Font readoutFont();
    const juce::String& getReadout() const noexcept { return readout; }

    // The knob's right-click menu, shown asynchronously; the menu itself and the function that
    // receives its result are available on their own so they can be inspected.
    virtual void showContextMenu();
    juce::PopupMenu buildContextMenu();
    std::function<void (int)> makeMenuCallback();
    void handleMenuResult (int result);

    void updateBadgeBounds();
    void updateTooltip();
    // The sentence in the tips of knobs that only global sources reach.
    static const juce::String& globalOnlySourcesNote();
    void setHot (bool shouldBeHot);

    // Relabels the knob (macro knobs follow the preset's macro names); repaints only on a change.
    void setLabel (const juce::String& newLabel);
    const juce::String& getLabel() const noexcept { return label; }

    // A dragged modulation source that this knob accepts is over it. Set and cleared by the drag
    // overlay, which repaints the knob after changing it.
    bool dragHover = false;

    int getParameterIndex() const noexcept { return parameterIndex; }
    juce::AudioProcessorValueTreeState& getParameterTree() noexcept { return tree; }
    const ParamInfo& getParamInfo() const noexcept { return info; }
    // The modulation destination entry of the parameter, -1 when it is none.
    int getDestinationEntry() const noexcept { return destinationEntry; }
    const std::vector<Modulation>& getModulations() const noexcept { return modulations; }
    float getLiveOffset() const noexcept { return liveOffset; }
    bool isHighlighted() const noexcept { return highlighted; }
    int getHighlightedSource() const noexcept { return highlightedSource; }
    bool isHot() const noexcept { return hot; }

    juce::Slider& getSlider() noexcept { return slider; }
    Badge& getBadge() noexcept { return *badge; }

    // The rotary's centre and radius inside the knob, as the look and feel draws it.
    struct Geometry
    {
        float cx = 0.0f, cy = 0.0f, radius = 0.0f;
    };
    Geometry rotaryGeometry() const noexcept;
    // The angle of a normalised value on the travel.
    static float angleOf (float normalised) noexcept { return startAngle + (endAngle - startAngle) * normalised; }

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

private:
    friend class Badge;

    void sliderValueChanged (juce::Slider*) override;
    void repaintModulation();

    juce::AudioProcessorValueTreeState& tree;
    const int parameterIndex;
    const ParamInfo& info;
    const int destinationEntry;
    std::shared_ptr<const ModSlotValues> slots;
    juce::String label;
    juce::String readout;
    PrimaryButtonSlider slider;
    std::unique_ptr<juce::SliderParameterAttachment> attachment;
    std::unique_ptr<Badge> badge;
    std::vector<Modulation> modulations;
    bool hot = false;
    bool highlighted = false;
    int highlightedSource = 0;
    float liveOffset = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Knob)
};
} // namespace ui
