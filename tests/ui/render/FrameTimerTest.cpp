#include "ui/render/FrameSchedule.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// The frame schedule runs on the time it is given: every case here sets the clock and delivers
// frames or stand-in ticks itself, so the counts are exact on any machine.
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

// A schedule on a clock the test moves, recording what it asks of its stand-in tick.
struct FrameScheduleTest : ::testing::Test
{
    juce::uint32 time = 1000;
    std::vector<int> standInRequests;
    ui::FrameSchedule schedule { [this] { return time; }, [this] (int ms) { standInRequests.push_back (ms); } };

    // Frames every `step` ms until `until` (milliseconds from now).
    void framesEvery (int step, int until)
    {
        for (int t = step; t <= until; t += step)
        {
            time += (juce::uint32) step;
            schedule.frameArrived();
        }
    }
};

// Frames far more often than the timers ask: each runs at its own interval, not at the frame
// rate. Frames that do not fall on a due time keep the rate: a due time advances by the interval.
TEST_F (FrameScheduleTest, FramesRunEachTimerAtItsOwnIntervalAndKeepTheAverageRate)
{
    CountingTimer fast, slow, frameSized;
    for (auto* t : { &fast, &slow, &frameSized })
        schedule.attach (*t);
    fast.startTimer (16);
    slow.startTimer (100);
    framesEvery (2, 500);
    EXPECT_EQ (fast.calls, 31);   // at 16, 32 .. 496
    EXPECT_EQ (slow.calls, 5);    // at 100 .. 500

    // A 33 ms timer on frames every 16 ms runs on every second or third frame, 33 ms apart on
    // average: by 1600 ms exactly 1600 / 33 times.
    frameSized.startTimer (33);
    framesEvery (16, 1600);
    EXPECT_EQ (frameSized.calls, 1600 / 33);
}

// A frame that comes late by more than an interval runs the timer once and starts its count
// afresh from that frame, rather than running it again for every interval missed.
TEST_F (FrameScheduleTest, AStallRunsATimerOnceAndStartsAfresh)
{
    CountingTimer t;
    schedule.attach (t);
    t.startTimer (20);
    time += 95;
    schedule.frameArrived();
    EXPECT_EQ (t.calls, 1);
    time += 19;
    schedule.frameArrived();
    EXPECT_EQ (t.calls, 1);   // due 20 ms after the late frame
    time += 1;
    schedule.frameArrived();
    EXPECT_EQ (t.calls, 2);
}

// With no frames the stand-in tick serves the timers at its short interval; once frames arrive
// it only watches for them to stop, and serves again once the last frame is half a watch old.
// With no timer running it is not needed at all.
TEST_F (FrameScheduleTest, TheStandInServesOnlyWhileNoFramesArrive)
{
    CountingTimer t;
    schedule.attach (t);
    EXPECT_EQ (schedule.getStandInInterval(), 0);
    t.startTimer (20);
    EXPECT_EQ (schedule.getStandInInterval(), ui::FrameSchedule::standInMs);

    for (int i = 0; i < 10; ++i)
    {
        time += 10;
        schedule.standInTick();
    }
    EXPECT_EQ (t.calls, 5);

    framesEvery (16, 160);
    EXPECT_EQ (schedule.getStandInInterval(), ui::FrameSchedule::watchMs);
    const int afterFrames = t.calls;
    time += 5;
    schedule.standInTick();   // frames are arriving: the tick leaves the timers to them
    EXPECT_EQ (t.calls, afterFrames);

    // The frames stop: a tick half a watch after the last frame serves again.
    time += ui::FrameSchedule::watchMs / 2;
    schedule.standInTick();
    EXPECT_EQ (t.calls, afterFrames + 1);
    EXPECT_EQ (schedule.getStandInInterval(), ui::FrameSchedule::standInMs);

    t.stopTimer();
    EXPECT_EQ (schedule.getStandInInterval(), 0);
    time += 100;
    schedule.standInTick();
    EXPECT_EQ (t.calls, afterFrames + 1);
    EXPECT_EQ (standInRequests, (std::vector<int> { ui::FrameSchedule::standInMs, ui::FrameSchedule::watchMs,
                                                     ui::FrameSchedule::standInMs, 0 }));
}

// A callback may stop, restart or delete timers, itself among them, mid-frame; a timer started
// during a frame is due one interval later.
TEST_F (FrameScheduleTest, CallbacksMayStopOrDeleteTimersDuringAFrame)
{
    auto doomed = std::make_unique<CountingTimer>();
    CountingTimer self, other, late;
    for (auto* t : { &self, doomed.get(), &other, &late })
        schedule.attach (*t);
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
    time += 3;
    schedule.frameArrived();
    EXPECT_EQ (self.calls, 1);
    EXPECT_EQ (doomed, nullptr);
    EXPECT_EQ (other.calls, 0);   // stopped before its turn came
    EXPECT_EQ (late.calls, 0);    // started mid-frame: due one interval later
    time += 3;
    schedule.frameArrived();
    EXPECT_EQ (self.calls, 1);
    EXPECT_EQ (late.calls, 1);
}

// A timer started before it has a schedule runs from the moment it gets one; when its schedule
// goes it keeps its interval and runs on the next one it is given.
TEST (FrameTimer, WaitsForASchedule)
{
    juce::uint32 time = 50;
    CountingTimer t;
    t.startTimer (10);
    EXPECT_TRUE (t.isTimerRunning());
    EXPECT_EQ (t.getSchedule(), nullptr);
    {
        ui::FrameSchedule first ([&] { return time; });
        first.attach (t);
        time += 10;
        first.frameArrived();
        EXPECT_EQ (t.calls, 1);
    }
    EXPECT_EQ (t.getSchedule(), nullptr);
    EXPECT_TRUE (t.isTimerRunning());
    EXPECT_EQ (t.getTimerInterval(), 10);

    ui::FrameSchedule second ([&] { return time; });
    second.attach (t);
    time += 9;
    second.frameArrived();
    EXPECT_EQ (t.calls, 1);
    time += 1;
    second.frameArrived();
    EXPECT_EQ (t.calls, 2);

    // Attached elsewhere, it leaves the schedule it ran on.
    ui::FrameSchedule third ([&] { return time; });
    third.attach (t);
    time += 10;
    second.frameArrived();
    EXPECT_EQ (t.calls, 2);
    third.frameArrived();
    EXPECT_EQ (t.calls, 3);
}
} // namespace
