#pragma once

#include "processor/SylvorProcessor.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace uitest
{
// Plays a real processor as the app would: keys pressed on its keyboard state reach the engine
// through the audio callback, rendered in 512-sample blocks at 48 kHz, so the readouts the editor
// polls (sounding notes, arpeggiator step) move as they do in the app.
struct NotePlayer
{
    static constexpr int blockSize = 512;
    static constexpr double sampleRate = 48000.0;

    SylvorProcessor& processor;
    juce::AudioBuffer<float> buffer { 2, blockSize };
    juce::MidiBuffer midi;

    explicit NotePlayer (SylvorProcessor& p) : processor (p)
    {
        processor.setPlayConfigDetails (0, 2, sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
    }

    ~NotePlayer() { processor.releaseResources(); }

    void press (int note) { processor.keyboardState.noteOn (1, note, 0.8f); }
    void release (int note) { processor.keyboardState.noteOff (1, note, 0.0f); }

    // Renders `blocks` blocks, calling `afterBlock` after each one.
    template <typename AfterBlock>
    void render (int blocks, AfterBlock afterBlock)
    {
        for (int b = 0; b < blocks; ++b)
        {
            processor.processBlock (buffer, midi);
            midi.clear();
            afterBlock();
        }
    }

    void render (int blocks)
    {
        render (blocks, [] {});
    }

    // Blocks that last about `seconds`.
    static int blocksFor (double seconds) { return (int) (seconds * sampleRate / blockSize) + 1; }
};
} // namespace uitest
