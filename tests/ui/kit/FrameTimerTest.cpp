#include "ui/kit/FrameClock.h"
#include "ui/kit/FrameTimer.h"
#include "tests/ui/support/MessagePump.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
struct CountingTimer : ui::FrameTimer
{
    int calls = 0;
    std::function<void()> onCall;
    void timerCallback() override
    {
        ++calls;
        if (onCall)
            onCall();
    }
};

// Frames arriving far more often than the timers ask: each runs at its own interval, not at the
// frame rate, and the rate holds on average.
TEST (FrameTimer, FramesRunEachTimerAtItsOwnInterval)
{
    CountingTimer fast, slow;
    fast.startTimer (16);
    slow.startTimer (100);
    const auto start = juce::Time::getMillisecondCounter();
    while (juce::Time::getMillisecondCounter() - start < 500)
    {
        ui::FrameTimer::frameArrived();
        juce::Thread::sleep (2);
    }
    const auto elapsed = (double) (juce::Time::getMillisecondCounter() - start);
    EXPECT_NEAR (fast.calls, elapsed / 16.0, 4.0);
    EXPECT_NEAR (slow.calls, elapsed / 100.0, 1.5);
}

// With no window's frames (an editor not on screen, as here, or frames that stopped arriving a
// fraction of a second ago) a plain timer serves them.
TEST (FrameTimer, RunsWithoutFramesAndStopsWhenAsked)
{
    CountingTimer t;
    t.startTimer (20);
    EXPECT_TRUE (t.isTimerRunning());
    EXPECT_EQ (t.getTimerInterval(), 20);
    uitest::pumpMessages (300);
    t.calls = 0;
    uitest::pumpMessages (200);
    EXPECT_GE (t.calls, 4);
    EXPECT_LE (t.calls, 11);

    t.stopTimer();
    const int stoppedAt = t.calls;
    uitest::pumpMessages (80);
    EXPECT_EQ (t.calls, stoppedAt);
    EXPECT_FALSE (t.isTimerRunning());
}

// A callback may stop, restart or delete timers, itself among them, mid-frame.
TEST (FrameTimer, CallbacksMayStopOrDeleteTimersDuringAFrame)
{
    auto doomed = std::make_unique<CountingTimer>();
    CountingTimer self, other, late;
    self.onCall = [&]
    {
        self.stopTimer();
        doomed.reset();
        other.stopTimer();
        late.startTimer (1);
    };
    self.startTimer (1);
    doomed->startTimer (1);
    other.startTimer (1);
    juce::Thread::sleep (3);
    ui::FrameTimer::frameArrived();
    EXPECT_EQ (self.calls, 1);
    EXPECT_EQ (doomed, nullptr);
    EXPECT_EQ (other.calls, 0);       // stopped before its turn came
    EXPECT_EQ (late.calls, 0);        // started mid-frame: due one interval later
    juce::Thread::sleep (3);
    ui::FrameTimer::frameArrived();
    EXPECT_EQ (self.calls, 1);
    EXPECT_EQ (late.calls, 1);
    late.stopTimer();
}
} // namespace
