#pragma once

#include <juce_events/juce_events.h>

#include <functional>

// Turns the message loop until `condition` holds (a timer has run, a thread has finished, a
// deferred save came); false when it still does not after a minute. The bound is far beyond what
// the wait takes on a busy machine, so only a condition that never comes fails: nothing here times
// how long it took.
inline bool runMessagesUntil (const std::function<bool()>& condition)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + 60000.0;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounterHiRes() > end)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }
    return true;
}
