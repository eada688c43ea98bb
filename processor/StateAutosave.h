#pragma once

#include "processor/SettleDeadline.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

class SylvorProcessor;

// Keeps a stored state close behind the sound: `save` runs on the message thread once the sound
// has changed and then stayed as it is for `delayMs` (and at the latest 5 x delayMs after the
// first unsaved change, however long the changes go on: see SettleDeadline). A change is a parameter set by anyone,
// a document applied, a user preset saved, a user table, drawn LFO shape or effect order stored.
// What saving means (the standalone wrapper's settings file) is the caller's.
class StateAutosave : private juce::AudioProcessorListener,
                      private juce::ChangeListener,
                      private juce::AsyncUpdater,
                      private juce::Timer
{
public:
    StateAutosave (SylvorProcessor& processor, std::function<void()> save, int delayMs);
    ~StateAutosave() override;

    // Any thread, any number of times: the sound has changed. Never waits and, from the audio
    // thread, never happens (only the message thread changes the sound).
    void soundChanged();

private:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void handleAsyncUpdate() override;
    void timerCallback() override;

    SylvorProcessor& processor;
    std::function<void()> save;
    SettleDeadline deadline;   // in the framework's millisecond counter

    JUCE_DECLARE_NON_COPYABLE (StateAutosave)
};
