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
//
// A save that fails (a full disk) is tried again by itself every retry interval (5 x delayMs),
// and at once after the next change, until one works; what was stored before stays as it was
// meanwhile. The first failure of such a run is kept for the musician to be told once.
class StateAutosave : private juce::AudioProcessorListener,
                      private juce::ChangeListener,
                      private juce::AsyncUpdater,
                      private juce::Timer
{
public:
    // `save` says whether the state reached the disk, with what went wrong when it did not.
    StateAutosave (SylvorProcessor& processor, std::function<juce::Result()> save, int delayMs);
    ~StateAutosave() override;

    // Any thread, any number of times: the sound has changed. Never waits and, from the audio
    // thread, never happens (only the message thread changes the sound).
    void soundChanged();

    // Message thread. Whether saves fail now (from a failure until the next save that works).
    bool isFailing() const noexcept { return failing; }
    // What went wrong, once per run of failures: the first call after a failure returns its
    // message, every later one (and every one while saves work) an empty text. A run that ends
    // before anyone asked is forgotten.
    juce::String takeFailureToTell();

private:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void handleAsyncUpdate() override;
    void timerCallback() override;

    SylvorProcessor& processor;
    std::function<juce::Result()> save;
    SettleDeadline deadline;   // in the framework's millisecond counter
    bool failing = false;
    juce::String failureToTell;

    JUCE_DECLARE_NON_COPYABLE (StateAutosave)
};
