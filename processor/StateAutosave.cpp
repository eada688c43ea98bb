#include "processor/StateAutosave.h"
#include "processor/SylvorProcessor.h"

StateAutosave::StateAutosave (SylvorProcessor& processorToWatch, std::function<juce::Result()> saveState, int delay)
    : processor (processorToWatch), save (std::move (saveState)), deadline (delay)
{
    processor.addListener (this);
    processor.stateBroadcaster.addChangeListener (this);
    processor.tablesBroadcaster.addChangeListener (this);
}

StateAutosave::~StateAutosave()
{
    processor.tablesBroadcaster.removeChangeListener (this);
    processor.stateBroadcaster.removeChangeListener (this);
    processor.removeListener (this);
    cancelPendingUpdate();
    stopTimer();
}

void StateAutosave::soundChanged()
{
    triggerAsyncUpdate();
}

void StateAutosave::audioProcessorParameterChanged (juce::AudioProcessor*, int, float)
{
    soundChanged();
}

void StateAutosave::changeListenerCallback (juce::ChangeBroadcaster*)
{
    soundChanged();
}

// Message thread: the timer is set for the due time, which later changes may move on.
void StateAutosave::handleAsyncUpdate()
{
    const auto now = (juce::int64) juce::Time::getMillisecondCounter();
    deadline.changed (now);
    if (! isTimerRunning())
        startTimer ((int) juce::jmax ((juce::int64) 1, deadline.dueAt() - now));
}

// The timer only wakes this up (it runs only while a change is pending); the save waits until it
// is due.
void StateAutosave::timerCallback()
{
    const auto now = (juce::int64) juce::Time::getMillisecondCounter();
    if (! deadline.takeIfDue (now))
    {
        startTimer ((int) (deadline.dueAt() - now));
        return;
    }
    stopTimer();
    const auto result = save();
    if (result.wasOk())
    {
        failing = false;
        failureToTell = {};
        return;
    }

    // Nothing reached the disk: the state is still unsaved, and tried again calmly.
    if (! failing)
        failureToTell = result.getErrorMessage().isNotEmpty() ? result.getErrorMessage() : juce::String ("The state could not be saved.");
    failing = true;
    deadline.retry (now);
    startTimer ((int) juce::jmax ((juce::int64) 1, deadline.dueAt() - now));
}

juce::String StateAutosave::takeFailureToTell()
{
    auto told = failureToTell;
    failureToTell = {};
    return told;
}
