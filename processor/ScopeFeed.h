#pragma once

#include <juce_core/juce_core.h>

// The oscilloscope's copy of the output: the audio callback writes the mono mix of every block
// into a lock-free single-producer, single-consumer FIFO and drops what does not fit; the
// editor's visualizer reads it on its timer.
class ScopeFeed
{
public:
    static constexpr int capacity = 16384;
    static constexpr int readMax = 4096;

    // Audio thread: (left + right) / 2 of numSamples samples, as many as there is room for.
    void write (const float* left, const float* right, int numSamples) noexcept;
    // Message thread: copies up to readMax of the oldest unread samples into dest (room for
    // readMax) and returns how many.
    int read (float* dest) noexcept;

private:
    juce::AbstractFifo fifo { capacity };
    float buffer[capacity] {};
};
