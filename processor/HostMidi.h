#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The host's MIDI for one block on its way into the processor's merge buffer, whose storage is
// reserved once on the message thread and must never grow on the audio thread.

// Host events taken in full per block: far beyond what any player or sequencer sends.
constexpr int maxHostEventsPerBlock = 2048;

// Bytes the merge buffer reserves: the host's events, the releases kept beyond them (one per
// channel and key, one all-notes-off per channel), the audition feed's events and the on-screen
// keyboard's injections, each as a three-byte message with the buffer's six-byte header.
constexpr size_t blockMidiCapacityBytes = (size_t) (maxHostEventsPerBlock + 16 * 128 + 16 + 160 + 512) * 9;

// Appends the host's events to `merged`. Only messages of one to three bytes are taken (the
// instrument uses nothing longer, and longer ones would need memory to be read). The first
// maxHostEventsPerBlock events pass as they are; beyond them only releases pass, the first note-off
// of each channel and key and the first all-notes-off (controller 120 or 123) of each channel, so a
// flood drops new notes but never leaves one hanging.
void copyHostMidi (const juce::MidiBuffer& host, juce::MidiBuffer& merged);
