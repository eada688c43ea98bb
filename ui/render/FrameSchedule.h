#pragma once

#include "ui/render/FrameTimer.h"

#include <functional>
#include <vector>

namespace ui
{
// The frame timers of one editor and when each is due, on a millisecond clock that its owner
// gives it (FrameClock gives the system's; a test gives its own). Each frame of the display runs
// every timer that is due. Intervals keep their average rate: a due time advances by the
// interval, not from the frame it ran on, unless the timer fell a whole interval behind (a stall),
// when it starts afresh rather than catching up. While no frames arrive (an editor not on screen,
// frames that stopped a moment ago) the owner's stand-in tick serves the timers instead; the
// schedule tells the owner how often that tick should run. Message thread only.
class FrameSchedule
{
public:
    // Milliseconds on a counter that may wrap.
    using Clock = std::function<juce::uint32()>;
    // Told the interval the stand-in tick should run at whenever it changes: standInMs while no
    // frames arrive, watchMs while they do (only to notice that they stopped), 0 with no timer
    // running.
    using StandIn = std::function<void (int intervalMs)>;
    static constexpr int standInMs = 10, watchMs = 200;

    explicit FrameSchedule (Clock now, StandIn standIn = {});
    // Its timers keep their intervals and wait for another schedule.
    ~FrameSchedule();

    // From now on `timer` runs here (leaving the schedule it ran on).
    void attach (FrameTimer& timer);

    // A frame of the display: runs every due timer.
    void frameArrived();
    // The stand-in tick: runs every due timer unless frames are arriving.
    void standInTick();

    // The interval the stand-in tick should run at now (see StandIn).
    int getStandInInterval() const noexcept { return standInInterval; }

private:
    friend class FrameTimer;
    void timerChanged (FrameTimer&);
    void detach (FrameTimer&);
    bool framesArriving (juce::uint32 time) const noexcept;
    void serve (juce::uint32 time);
    void updateStandIn (juce::uint32 time);

    Clock clock;
    StandIn standIn;
    // The attached timers, running or not; a gap where one left during a frame, filled after it.
    std::vector<FrameTimer*> timers;
    juce::uint32 lastFrameMs = 0;
    bool seenFrame = false, serving = false;
    int standInInterval = 0;

    JUCE_DECLARE_NON_COPYABLE (FrameSchedule)
};
} // namespace ui
