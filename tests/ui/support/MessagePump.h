#pragma once

#include <juce_events/juce_events.h>

namespace uitest
{
// Runs the message loop for about `milliseconds`, so timers, asynchronous updates and posted
// callbacks get delivered.
inline void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
} // namespace uitest
