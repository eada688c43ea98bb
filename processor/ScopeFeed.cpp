/*
 * Carries the output's mono mix through an AbstractFifo ring. The writer splits each block across
 * the ring's end and drops whatever exceeds the free space. The reader copies at most readMax of
 * the oldest samples.
 */
#include "processor/ScopeFeed.h"

#include <algorithm>

void ScopeFeed::write (const float* left, const float* right, int numSamples) noexcept
{
    const int n = juce::jmin (fifo.getFreeSpace(), numSamples);
    if (n <= 0)
        return;
    int start1, size1, start2, size2;
    // The ring may wrap: writing 100 samples at position 16300 of 16384 gives size1 = 84 there and
    // size2 = 16 at 0, so the second loop reads the source from index size1 on.
    fifo.prepareToWrite (n, start1, size1, start2, size2);
    for (int i = 0; i < size1; ++i)
        buffer[start1 + i] = (left[i] + right[i]) * 0.5f;
    for (int i = 0; i < size2; ++i)
        buffer[start2 + i] = (left[size1 + i] + right[size1 + i]) * 0.5f;
    fifo.finishedWrite (size1 + size2);
}

int ScopeFeed::read (float* dest) noexcept
{
    // Capped so dest, which has room for readMax, never overflows.
    const int n = juce::jmin (fifo.getNumReady(), readMax);
    if (n <= 0)
        return 0;
    int start1, size1, start2, size2;
    fifo.prepareToRead (n, start1, size1, start2, size2);
    std::copy (buffer + start1, buffer + start1 + size1, dest);
    std::copy (buffer + start2, buffer + start2 + size2, dest + size1);
    fifo.finishedRead (size1 + size2);
    return size1 + size2;
}
