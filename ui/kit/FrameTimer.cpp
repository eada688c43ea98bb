#include "ui/kit/FrameTimer.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <vector>

namespace ui
{
namespace
{
// Milliseconds from `from` to `to` on the wrapping millisecond counter.
int millisecondsUntil (juce::uint32 from, juce::uint32 to) noexcept { return (int) (juce::int32) (to - from); }
} // namespace

// The running timers and what serves them. Frames call `serve`; a plain timer watches for frames
// that stopped arriving and then serves the timers itself, every `standInMs`.
class FrameSchedule final : private juce::Timer, private juce::DeletedAtShutdown
{
public:
    static FrameSchedule* get (bool create)
    {
        if (instance == nullptr && create)
            instance = new FrameSchedule();
        return instance;
    }

    ~FrameSchedule() override
    {
        stopTimer();
        for (auto* t : timers)
            if (t != nullptr)
                t->intervalMs = 0;
        instance = nullptr;
    }

    void add (FrameTimer& t)
    {
        timers.push_back (&t);
        if (! isTimerRunning())
            startTimer (framesArriving (juce::Time::getMillisecondCounter()) ? watchMs : standInMs);
    }

    void remove (FrameTimer& t)
    {
        for (auto& entry : timers)
            if (entry == &t)
                entry = nullptr;
        if (serving)
            return;
        compact();
        if (timers.empty())
            stopTimer();
    }

    void frameArrived()
    {
        const auto now = juce::Time::getMillisecondCounter();
        lastFrameMs = now;
        seenFrame = true;
        if (getTimerInterval() == standInMs)
            startTimer (watchMs);
        serve (now);
    }

private:
    static constexpr int standInMs = 10, watchMs = 200;
    static inline FrameSchedule* instance = nullptr;

    FrameSchedule() { timers.reserve (64); }

    bool framesArriving (juce::uint32 now) const noexcept
    {
        return seenFrame && millisecondsUntil (lastFrameMs, now) < watchMs / 2;
    }

    void timerCallback() override
    {
        const auto now = juce::Time::getMillisecondCounter();
        if (framesArriving (now))
        {
            if (getTimerInterval() != watchMs)
                startTimer (watchMs);
            return;
        }
        if (getTimerInterval() != standInMs)
            startTimer (standInMs);
        serve (now);
    }

    void serve (juce::uint32 now)
    {
        // A callback may start, stop or delete timers (its own or others'): stopped ones leave a
        // gap filled after the pass, started ones join the end and are not yet due.
        serving = true;
        for (size_t i = 0; i < timers.size(); ++i)
        {
            auto* t = timers[i];
            if (t == nullptr || millisecondsUntil (t->dueMs, now) < 0)
                continue;
            t->dueMs += (juce::uint32) t->intervalMs;
            // Behind by more than a whole interval (a stall): start afresh rather than catch up.
            if (millisecondsUntil (t->dueMs, now) >= 0)
                t->dueMs = now + (juce::uint32) t->intervalMs;
            t->timerCallback();
        }
        serving = false;
        compact();
        if (timers.empty())
            stopTimer();
    }

    void compact() { timers.erase (std::remove (timers.begin(), timers.end(), nullptr), timers.end()); }

    std::vector<FrameTimer*> timers;
    juce::uint32 lastFrameMs = 0;
    bool seenFrame = false, serving = false;
};

FrameTimer::~FrameTimer() { stopTimer(); }

void FrameTimer::startTimer (int intervalMilliseconds)
{
    auto* schedule = FrameSchedule::get (true);
    const bool wasRunning = isTimerRunning();
    intervalMs = juce::jmax (1, intervalMilliseconds);
    dueMs = juce::Time::getMillisecondCounter() + (juce::uint32) intervalMs;
    if (! wasRunning)
        schedule->add (*this);
}

void FrameTimer::stopTimer()
{
    if (! isTimerRunning())
        return;
    intervalMs = 0;
    if (auto* schedule = FrameSchedule::get (false))
        schedule->remove (*this);
}

void FrameTimer::frameArrived()
{
    if (auto* schedule = FrameSchedule::get (false))
        schedule->frameArrived();
}
} // namespace ui
