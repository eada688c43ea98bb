#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// A slider that only the primary button moves. With its own popup menu off, the framework's
// slider would start a drag (and a host gesture) on a right press, or reset on a right
// double-click; here a popup press reaches only the mouse listeners, which open their menu.
class PrimaryButtonSlider : public juce::Slider
{
public:
    using juce::Slider::Slider;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

private:
    bool popupPress = false;
};
} // namespace ui
