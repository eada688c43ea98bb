#pragma once

#include <juce_core/juce_core.h>

namespace ui
{
// A timer for what the editor animates and refreshes, with juce::Timer's calls. All running frame
// timers share one schedule: on each frame of the display that shows the editor (see FrameClock)
// every timer that is due runs, so the editor wakes once per frame however many displays tick, and
// the repaints they ask for reach the screen together in that frame's paint. Intervals keep their
// average rate (a due time advances by the interval, not from the frame it ran on). While no
// window's frames arrive (an editor not on screen, tests), a plain timer serves the schedule.
// Message thread only.
class FrameTimer
{
public:
    FrameTimer() = default;
    virtual ~FrameTimer();

    virtual void timerCallback() = 0;

    void startTimer (int intervalMilliseconds);
    void stopTimer();
    bool isTimerRunning() const noexcept { return intervalMs > 0; }
    int getTimerInterval() const noexcept { return intervalMs; }

    // One frame of a window showing the editor: runs every due timer. Called by FrameClock.
    static void frameArrived();

private:
    friend class FrameSchedule;
    int intervalMs = 0;
    juce::uint32 dueMs = 0;

    JUCE_DECLARE_NON_COPYABLE (FrameTimer)
};
} // namespace ui
