#pragma once

#include "generator/AuditionPattern.h"
#include "processor/SylvorProcessor.h"

#include <algorithm>
#include <cmath>

#include <vector>

// What the processor plays of its own accord (the audition's phrases), as the on-screen
// keyboard's state hears it: the audio callback merges every note event it plays into that state.
namespace testnotes
{
struct HeardNote
{
    int block = 0;   // counted from the first block of the run
    int note = 0;
    int velocity = 0;
    bool on = false;
};

// Runs `blocks` blocks into buffer (its length is the block size) with no incoming MIDI and
// returns the note events heard, in order; block numbers start at firstBlock.
inline std::vector<HeardNote> playBlocks (SylvorProcessor& processor, juce::AudioBuffer<float>& buffer, int blocks,
                                          int firstBlock = 0)
{
    std::vector<HeardNote> heard;
    struct Listener : juce::MidiKeyboardState::Listener
    {
        std::vector<HeardNote>* out = nullptr;
        int block = 0;
        void handleNoteOn (juce::MidiKeyboardState*, int, int note, float velocity) override
        {
            out->push_back ({ block, note, juce::roundToInt (velocity * 127.0f), true });
        }
        void handleNoteOff (juce::MidiKeyboardState*, int, int note, float) override { out->push_back ({ block, note, 0, false }); }
    } listener;
    listener.out = &heard;
    processor.keyboardState.addListener (&listener);
    for (int b = 0; b < blocks; ++b)
    {
        listener.block = firstBlock + b;
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
    }
    processor.keyboardState.removeListener (&listener);
    return heard;
}

inline std::vector<HeardNote> playBlocks (SylvorProcessor& processor, int blocks, int blockSize = 512)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    return playBlocks (processor, buffer, blocks);
}

// Blocks of blockSize samples at the rate that hold the whole audition phrase of a category, and
// one more.
inline int phraseBlocks (const juce::String& category, double rate = 48000.0, int blockSize = 512)
{
    double end = 0.0;
    for (const auto& note : sv::auditionPattern (category))
        end = std::max (end, note.start + note.length);
    return (int) std::ceil (end * rate / blockSize) + 1;
}

// The note-ons among what was heard.
inline int noteOnsIn (const std::vector<HeardNote>& heard)
{
    int count = 0;
    for (const auto& h : heard)
        count += h.on ? 1 : 0;
    return count;
}
} // namespace testnotes
