#include "ui/render/FrameSchedule.h"

#include <algorithm>

namespace ui
{
namespace
{
// Milliseconds from `from` to `to` on the wrapping millisecond counter.
int millisecondsUntil (juce::uint32 from, juce::uint32 to) noexcept { return (int) (juce::int32) (to - from); }
} // namespace

FrameSchedule::FrameSchedule (Clock now, StandIn standInTick) : clock (std::move (now)), standIn (std::move (standInTick))
{
    timers.reserve (64);
}

FrameSchedule::~FrameSchedule()
{
    for (auto* t : timers)
        if (t != nullptr)
            t->schedule = nullptr;
}

void FrameSchedule::attach (FrameTimer& timer)
{
    if (timer.schedule == this)
        return;
    if (timer.schedule != nullptr)
        timer.schedule->detach (timer);
    timer.schedule = this;
    timers.push_back (&timer);
    timerChanged (timer);
}

void FrameSchedule::detach (FrameTimer& timer)
{
    for (auto& entry : timers)
        if (entry == &timer)
            entry = nullptr;
    timer.schedule = nullptr;
    if (! serving)
        timers.erase (std::remove (timers.begin(), timers.end(), nullptr), timers.end());
    updateStandIn (clock());
}

void FrameSchedule::timerChanged (FrameTimer& timer)
{
    // A timer started (or started again, or stopped) is due one interval from now: started in
    // the middle of a frame, it is not yet due in that frame.
    const auto time = clock();
    timer.dueMs = time + (juce::uint32) timer.intervalMs;
    updateStandIn (time);
}

bool FrameSchedule::framesArriving (juce::uint32 time) const noexcept
{
    return seenFrame && millisecondsUntil (lastFrameMs, time) < watchMs / 2;
}

void FrameSchedule::frameArrived()
{
    const auto time = clock();
    lastFrameMs = time;
    seenFrame = true;
    serve (time);
    updateStandIn (time);
}

void FrameSchedule::standInTick()
{
    const auto time = clock();
    if (! framesArriving (time))
        serve (time);
    updateStandIn (time);
}

void FrameSchedule::serve (juce::uint32 time)
{
    // A callback may start, stop, attach or delete timers (its own or others'): a deleted one
    // leaves a gap filled after the pass, an attached one joins the end and is not yet due.
    serving = true;
    for (size_t i = 0; i < timers.size(); ++i)
    {
        auto* t = timers[i];
        if (t == nullptr || t->intervalMs <= 0 || millisecondsUntil (t->dueMs, time) < 0)
            continue;
        t->dueMs += (juce::uint32) t->intervalMs;
        // Behind by more than a whole interval (a stall): start afresh rather than catch up.
        if (millisecondsUntil (t->dueMs, time) >= 0)
            t->dueMs = time + (juce::uint32) t->intervalMs;
        t->timerCallback();
    }
    serving = false;
    timers.erase (std::remove (timers.begin(), timers.end(), nullptr), timers.end());
}

void FrameSchedule::updateStandIn (juce::uint32 time)
{
    const bool anyRunning = std::any_of (timers.begin(), timers.end(), [] (const FrameTimer* t) { return t != nullptr && t->isTimerRunning(); });
    const int wanted = ! anyRunning ? 0 : (framesArriving (time) ? watchMs : standInMs);
    if (wanted == standInInterval)
        return;
    standInInterval = wanted;
    if (standIn)
        standIn (wanted);
}
} // namespace ui
