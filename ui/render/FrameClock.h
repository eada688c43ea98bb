#pragma once

#include "ui/render/FrameSchedule.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// The editor's frame schedule, driven by the frames (vertical blanks) of the display the given
// component is shown on and, while none arrive, by a plain timer standing in for them; the only
// place that reads the time for it. The component must outlive it.
class FrameClock : private juce::Timer
{
public:
    explicit FrameClock (juce::Component& shown);
    ~FrameClock() override;

    FrameSchedule& getSchedule() noexcept { return schedule; }
    // Attaches every frame timer in the tree from `root` down (root included).
    void attachAll (juce::Component& root);

private:
    void timerCallback() override;

    FrameSchedule schedule;
    juce::VBlankAttachment attachment;

    JUCE_DECLARE_NON_COPYABLE (FrameClock)
};
} // namespace ui
