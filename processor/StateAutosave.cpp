#include "processor/StateAutosave.h"
#include "processor/SylvorProcessor.h"

StateAutosave::StateAutosave (SylvorProcessor& processorToWatch, std::function<juce::Result()> saveState, int delay)
    : processor (processorToWatch), save (std::move (saveState)), delayMs (juce::jmax (1, delay))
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

// Message thread: every change moves the save to delayMs from now, but never beyond 5 x delayMs
// after the first change it waits for.
void StateAutosave::handleAsyncUpdate()
{
    const auto now = (juce::int64) juce::Time::getMillisecondCounter();
    if (! pending)
    {
        pending = true;
        firstChange = now;
    }
    due = juce::jmin (now + delayMs, firstChange + 5 * (juce::int64) delayMs);
    if (! isTimerRunning())
        startTimer ((int) juce::jmax ((juce::int64) 1, due - now));
}

// The timer only wakes this up; the save waits until it is due.
void StateAutosave::timerCallback()
{
    const auto now = (juce::int64) juce::Time::getMillisecondCounter();
    if (now < due)
    {
        startTimer ((int) (due - now));
        return;
    }
    stopTimer();
    pending = false;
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
    pending = true;
    firstChange = now;
    const juce::int64 retryMs = 5 * (juce::int64) delayMs;
    due = now + retryMs;
    startTimer ((int) retryMs);
}

juce::String StateAutosave::takeFailureToTell()
{
    auto told = failureToTell;
    failureToTell = {};
    return told;
}
