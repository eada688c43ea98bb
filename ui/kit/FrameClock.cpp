/*
 * Hands each vertical blank of the shown component's display to the shared FrameTimer schedule.
 */
#include "ui/kit/FrameClock.h"

#include "ui/kit/FrameTimer.h"

namespace ui
{
FrameClock::FrameClock (juce::Component& shown)
    : attachment (&shown, [] { FrameTimer::frameArrived(); })
{
}
} // namespace ui
