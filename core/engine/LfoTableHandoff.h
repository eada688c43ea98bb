#pragma once

#include <atomic>

// Hands 256-entry custom LFO tables from the message thread to the audio thread without locks.
// A triple buffer: the writer owns one slot, the reader owns one, and the third is swapped through
// an atomic exchange. The reader never sees a half-written table, however often the writer
// publishes between two renders (an editor drag writes many times per block).
class LfoTableHandoff
{
public:
    static constexpr int size = 256;

    LfoTableHandoff() noexcept;

    // Message thread (or the engine's own thread for a private engine).
    void write (const float* values) noexcept;

    // Audio thread, once per render: takes over the newest published table, if any.
    void acquire() noexcept;

    // Audio thread: the table the voices read.
    const float* current() const noexcept { return slots[readSlot]; }

private:
    static constexpr int freshBit = 4;
    float slots[3][size] {};
    std::atomic<int> middle { 1 };
    int readSlot = 0;
    int writeSlot = 2;
};
