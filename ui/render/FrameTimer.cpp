/*
 * Holds a timer's interval and reports each start or stop to its schedule, which resets the due
 * time. A destroyed timer leaves its schedule first.
 */
#include "ui/render/FrameTimer.h"

#include "ui/render/FrameSchedule.h"

namespace ui
{
FrameTimer::~FrameTimer()
{
    if (schedule != nullptr)
        schedule->detach (*this);
}

void FrameTimer::startTimer (int intervalMilliseconds)
{
    intervalMs = juce::jmax (1, intervalMilliseconds);
    if (schedule != nullptr)
        schedule->timerChanged (*this);
}

void FrameTimer::stopTimer()
{
    intervalMs = 0;
    if (schedule != nullptr)
        schedule->timerChanged (*this);
}
} // namespace ui
