#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace uitest
{
// Without an X server the framework knows no display, and windows that place themselves on one
// (alert windows lay themselves out on their monitor) would read a null display. This gives the
// desktop one 1920 x 1080 display at scale 1 when it has none; nothing is opened or shown.
inline void ensureDisplay()
{
    auto& displays = const_cast<juce::Displays&> (juce::Desktop::getInstance().getDisplays());
    if (! displays.displays.isEmpty())
        return;
    juce::Displays::Display display;
    display.isMain = true;
    display.totalArea = display.userArea = { 0, 0, 1920, 1080 };
    display.scale = 1.0;
    display.dpi = 96.0;
    displays.displays.add (display);
}
} // namespace uitest
