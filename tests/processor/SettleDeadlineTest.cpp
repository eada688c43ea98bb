#include "processor/SettleDeadline.h"

#include <gtest/gtest.h>

#include <vector>

// The rule the stored state follows the sound by, on time the test counts itself.

namespace
{
constexpr juce::int64 delay = 100;

// Changes at the given times, then asks every millisecond from the first change on until `end`;
// the times at which a copy was taken.
std::vector<juce::int64> takenAt (const std::vector<juce::int64>& changes, juce::int64 end)
{
    SettleDeadline deadline (delay);
    std::vector<juce::int64> taken;
    size_t next = 0;
    for (juce::int64 now = changes.front(); now <= end; ++now)
    {
        while (next < changes.size() && changes[next] == now)
        {
            deadline.changed (now);
            ++next;
        }
        if (deadline.takeIfDue (now))
            taken.push_back (now);
    }
    return taken;
}

std::vector<juce::int64> every (juce::int64 step, juce::int64 from, juce::int64 to)
{
    std::vector<juce::int64> times;
    for (auto t = from; t <= to; t += step)
        times.push_back (t);
    return times;
}
} // namespace

TEST (SettleDeadline, TakesOneCopyADelayAfterTheLastChangeAndNoLaterThanFiveDelaysAfterTheFirst)
{
    const struct
    {
        const char* what;
        std::vector<juce::int64> changes;
        juce::int64 end;
        std::vector<juce::int64> taken;
    } cases[] {
        { "one change", { 1000 }, 2000, { 1100 } },
        { "a gesture of small steps is one copy, after its last step", { 1000, 1010, 1020, 1030, 1040 }, 2000, { 1140 } },
        { "a step a moment short of the delay still moves it", { 1000, 1099 }, 2000, { 1199 } },
        { "two gestures apart are two copies", { 1000, 1010, 1500, 1520 }, 2000, { 1110, 1620 } },
        // Changes that never stop are copied five delays after the first, then five after the next.
        { "changes every 20 ms", every (20, 1000, 2200), 2400, { 1500, 2020, 2300 } },
        { "changes every delay less one", every (99, 1000, 1990), 2400, { 1500, 2090 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (takenAt (c.changes, c.end), c.taken) << c.what;
}

TEST (SettleDeadline, NothingChangedIsNothingDueAndADelayBelowOneCountsAsOne)
{
    SettleDeadline idle (delay);
    EXPECT_FALSE (idle.isPending());
    EXPECT_FALSE (idle.takeIfDue (0));
    EXPECT_FALSE (idle.takeIfDue (1000000));

    SettleDeadline none (0);
    none.changed (50);
    EXPECT_TRUE (none.isPending());
    EXPECT_EQ (none.dueAt(), 51);
    EXPECT_FALSE (none.takeIfDue (50));
    EXPECT_TRUE (none.takeIfDue (51));
    EXPECT_FALSE (none.isPending());
    EXPECT_FALSE (none.takeIfDue (52)) << "taken once";
}

// A copy that did not get through (a full disk) is tried again calmly, or a delay after the next
// change when one comes sooner.
TEST (SettleDeadline, AFailedCopyFallsDueAgainFiveDelaysLaterOrAfterTheNextChange)
{
    SettleDeadline quiet (delay);
    quiet.changed (1000);
    ASSERT_TRUE (quiet.takeIfDue (1100));
    quiet.retry (1100);
    EXPECT_TRUE (quiet.isPending());
    EXPECT_FALSE (quiet.takeIfDue (1100 + SettleDeadline::longest * delay - 1));
    EXPECT_TRUE (quiet.takeIfDue (1100 + SettleDeadline::longest * delay));

    SettleDeadline changedMeanwhile (delay);
    changedMeanwhile.retry (1000);
    changedMeanwhile.changed (1200);
    EXPECT_EQ (changedMeanwhile.dueAt(), 1200 + delay);
}
