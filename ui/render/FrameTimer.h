#pragma once

#include <juce_core/juce_core.h>

namespace ui
{
class FrameSchedule;

// A timer for what the editor animates and refreshes, with juce::Timer's calls, run by the frame
// schedule it is attached to (FrameSchedule, which the editor's FrameClock drives from the frames
// of its display): on each frame every due timer runs, so the editor wakes once per frame however
// many displays tick, and the repaints they ask for reach the screen together in that frame's
// paint. A timer started before it is attached (a display built before the view that shows it)
// runs once it is; one whose schedule went keeps its interval and waits for another.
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
    // The schedule that runs it; null before it is attached.
    FrameSchedule* getSchedule() const noexcept { return schedule; }

private:
    friend class FrameSchedule;
    FrameSchedule* schedule = nullptr;
    int intervalMs = 0;
    juce::uint32 dueMs = 0;

    JUCE_DECLARE_NON_COPYABLE (FrameTimer)
};
} // namespace ui
