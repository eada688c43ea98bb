#include "processor/SettleDeadline.h"

// Every change moves the due time to a delay from now, but never beyond `longest` delays after the
// first change it waits for.
void SettleDeadline::changed (juce::int64 now) noexcept
{
    if (! pending)
    {
        pending = true;
        firstChange = now;
    }
    due = juce::jmin (now + delay, firstChange + longest * delay);
}

bool SettleDeadline::takeIfDue (juce::int64 now) noexcept
{
    if (! pending || now < due)
        return false;
    pending = false;
    return true;
}

void SettleDeadline::retry (juce::int64 now) noexcept
{
    pending = true;
    firstChange = now;
    due = now + longest * delay;
}
