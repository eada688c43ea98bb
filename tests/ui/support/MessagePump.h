#pragma once

#include <juce_events/juce_events.h>

namespace uitest
{
// Runs the message loop for about `milliseconds`. Whatever was posted before the call (button
// clicks, asynchronous updates, callbacks) is delivered in its first turn, however busy the
// machine; a timer runs only if it falls due in that time, so a test that needs a timer to have
// run waits for it with runMessagesUntil (tests/support/MessageLoopWait.h).
inline void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
} // namespace uitest
