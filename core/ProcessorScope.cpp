/*
 * Drains up to scopeReadMax samples from the scope FIFO into dest, so dest must hold at least that
 * many floats.
 */
#include "core/SylvorProcessor.h"

int SylvorProcessor::readScope (float* dest)
{
    const int n = juce::jmin (scopeFifo.getNumReady(), scopeReadMax);
    if (n <= 0)
        return 0;
    int start1, size1, start2, size2;
    scopeFifo.prepareToRead (n, start1, size1, start2, size2);
    // The ready region may wrap around the end of scopeBuffer; the two copies lay both parts out
    // contiguously in dest.
    std::copy (scopeBuffer + start1, scopeBuffer + start1 + size1, dest);
    std::copy (scopeBuffer + start2, scopeBuffer + start2 + size2, dest + size1);
    scopeFifo.finishedRead (size1 + size2);
    return size1 + size2;
}
