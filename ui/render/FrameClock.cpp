#include "ui/render/FrameClock.h"

namespace ui
{
FrameClock::FrameClock (juce::Component& shown)
    : schedule ([] { return juce::Time::getMillisecondCounter(); },
                [this] (int intervalMs)
                {
                    if (intervalMs > 0)
                        startTimer (intervalMs);
                    else
                        stopTimer();
                }),
      attachment (&shown, [this] { schedule.frameArrived(); })
{
}

FrameClock::~FrameClock() { stopTimer(); }

void FrameClock::attachAll (juce::Component& root)
{
    if (auto* timer = dynamic_cast<FrameTimer*> (&root))
        schedule.attach (*timer);
    for (auto* child : root.getChildren())
        attachAll (*child);
}

void FrameClock::timerCallback() { schedule.standInTick(); }
} // namespace ui
