#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ui
{
// The tab of one LFO above the LFO editor: a click (a release less than the drag threshold from
// the press) selects the LFO, a drag carries it as a modulation source onto a knob. Lit when selected, brighter while the mouse is over it.
class LfoTab : public juce::Component, public juce::SettableTooltipClient
{
public:
    explicit LfoTab (int index);

    // Sets the flag, repainting only when it changed.
    void setSelected (bool shouldBeSelected);
    bool isHovered() const noexcept { return hovered; }

    void paint (juce::Graphics&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    std::function<void (int)> onSelect;
    const int index;
    bool selected = false;

private:
    bool hovered = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoTab)
};
} // namespace ui
