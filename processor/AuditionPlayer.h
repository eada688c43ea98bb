#pragma once

#include "processor/AuditionEvent.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <cstdint>
#include <vector>

// The audition feed: short phrases the preset browser asks for, played through the audio
// callback's MIDI without a keyboard. The message thread stages a phrase behind a spin lock that
// the audio thread only ever tries, once per block; a phrase it cannot take yet waits for a later
// block. Nothing here allocates on the audio thread.
class AuditionPlayer
{
public:
    static constexpr int maxEvents = 32;

    // Message thread: the phrase (sorted; events past maxEvents dropped) replaces the one playing
    // at the next block, which releases the notes the old one holds. Its times count from that block.
    void stage (const std::vector<AuditionEvent>& events);
    // Message thread: the next block releases every note the phrase holds and plays nothing more.
    void stop();

    // Audio thread, once per block of numSamples: takes a staged phrase over when the lock is free,
    // then adds the phrase's events that fall inside the block to midi (note-ons at velocity 108).
    void play (juce::MidiBuffer& midi, int numSamples);

private:
    void takeOver (juce::MidiBuffer& midi);
    void emit (juce::MidiBuffer& midi, int numSamples);

    // Guarded by lock: written by the message thread, taken by the audio thread.
    AuditionEvent staged[maxEvents];
    int stagedCount = 0;
    std::atomic<bool> pending { false };
    juce::SpinLock lock;

    // The audio thread's own.
    AuditionEvent events[maxEvents];
    int eventCount = 0;
    int next = 0;
    int64_t clock = 0;
    bool held[128] {};
};
