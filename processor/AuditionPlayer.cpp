/*
 * stage and stop write the staged slot under the spin lock and raise pending. On the audio thread,
 * play first takes a pending phrase over, releasing held notes and resetting the clock. It then
 * emits the events due in the block and advances the clock.
 */
#include "processor/AuditionPlayer.h"

#include <algorithm>

void AuditionPlayer::stage (const std::vector<AuditionEvent>& phrase)
{
    const juce::SpinLock::ScopedLockType scoped (lock);
    stagedCount = (int) std::min (phrase.size(), (size_t) maxEvents);
    // Entries past stagedCount keep older events; they are copied across but never read past
    // eventCount.
    std::copy (phrase.begin(), phrase.begin() + stagedCount, staged);
    pending = true;
}

void AuditionPlayer::stop()
{
    const juce::SpinLock::ScopedLockType scoped (lock);
    stagedCount = 0;
    pending = true;
}

void AuditionPlayer::play (juce::MidiBuffer& midi, int numSamples)
{
    takeOver (midi);
    emit (midi, numSamples);
}

void AuditionPlayer::takeOver (juce::MidiBuffer& midi)
{
    // pending is checked first, so most blocks never touch the lock; a failed tryEnter leaves
    // pending set for the next block to try again.
    if (! pending.load() || ! lock.tryEnter())
        return;

    for (int note = 0; note < 128; ++note)
        if (held[note])
        {
            midi.addEvent (juce::MidiMessage::noteOff (1, note, (juce::uint8) 0), 0);
            held[note] = false;
        }
    std::copy (std::begin (staged), std::end (staged), std::begin (events));
    eventCount = stagedCount;
    next = 0;
    clock = 0;
    pending = false;
    lock.exit();
}

void AuditionPlayer::emit (juce::MidiBuffer& midi, int numSamples)
{
    while (next < eventCount && events[next].samplePos < clock + numSamples)
    {
        const auto& event = events[next++];
        // Clamps the offset into the block: with clock 512 and 256 samples, an event at 600 goes
        // at 88, and one before the clock goes at 0.
        const int offset = (int) juce::jlimit<int64_t> (0, juce::jmax (0, numSamples - 1), event.samplePos - clock);
        // Masking keeps the note a valid MIDI number and an index within held.
        const int note = event.note & 127;
        midi.addEvent (event.noteOn ? juce::MidiMessage::noteOn (1, note, (juce::uint8) 108)
                                    : juce::MidiMessage::noteOff (1, note, (juce::uint8) 0),
                       offset);
        held[note] = event.noteOn;
    }
    clock += numSamples;
}
