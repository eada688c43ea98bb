#include "ui/controls/PrimaryButtonSlider.h"

namespace ui
{
void PrimaryButtonSlider::mouseDown (const juce::MouseEvent& e)
{
    popupPress = e.mods.isPopupMenu();
    if (! popupPress)
        juce::Slider::mouseDown (e);
}

void PrimaryButtonSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (! popupPress)
        juce::Slider::mouseDrag (e);
}

void PrimaryButtonSlider::mouseUp (const juce::MouseEvent& e)
{
    if (! popupPress)
        juce::Slider::mouseUp (e);
}

// The framework sends a double-click after the second release, so the press it belongs to is
// still the last one seen.
void PrimaryButtonSlider::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (! popupPress && ! e.mods.isPopupMenu())
        juce::Slider::mouseDoubleClick (e);
}
} // namespace ui
