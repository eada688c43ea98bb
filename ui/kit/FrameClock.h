#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// Drives the editor's FrameTimers from the frames (vertical blanks) of the display the given
// component is shown on, for as long as this object lives; the component must outlive it.
class FrameClock
{
public:
    explicit FrameClock (juce::Component& shown);

private:
    juce::VBlankAttachment attachment;

    JUCE_DECLARE_NON_COPYABLE (FrameClock)
};
} // namespace ui
