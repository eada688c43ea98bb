#pragma once

#include "core/dsp/ResampleHistory.h"

#include <algorithm>
#include <cstddef>
#include <vector>

// A circular delay buffer read with linear interpolation at a fractional distance behind the
// write position.
struct DelayLine
{
    std::vector<float> buffer;
    int writeIndex = 0;
    float seconds = 0.0f;   // what prepare sized it for

    // Sizes the line for `seconds` at the rate: trunc(rate x seconds) + 4 samples, zeroed.
    void prepare (float sampleRate, float lineSeconds)
    {
        seconds = lineSeconds;
        buffer.assign (lengthFor (sampleRate), 0.0f);
        writeIndex = 0;
    }

    // The same time at another rate, keeping what the line holds (resampled). Allocates.
    void changeRate (float oldRate, float newRate)
    {
        resampleHistory (buffer, writeIndex, lengthFor (newRate), oldRate, newRate);
    }

    void clear() { std::fill (buffer.begin(), buffer.end(), 0.0f); }
    size_t lengthFor (float sampleRate) const noexcept { return (size_t) (int) (sampleRate * seconds) + 4; }
    int length() const noexcept { return (int) buffer.size(); }

    void write (float x) noexcept
    {
        buffer[(size_t) writeIndex] = x;
        if (++writeIndex >= (int) buffer.size())
            writeIndex = 0;
    }

    // Sample `distance` samples behind the next write position (distance 1 = the newest sample).
    float read (float distance) const noexcept
    {
        const int len = (int) buffer.size();
        if (len == 0)
            return 0.0f;   // not prepared yet
        float pos = (float) writeIndex - distance;
        while (pos < 0.0f)
            pos += (float) len;
        int i0 = (int) pos;
        const float frac = pos - (float) i0;
        if (i0 >= len)
            i0 -= len;
        int i1 = i0 + 1;
        if (i1 >= len)
            i1 = 0;
        return buffer[(size_t) i0] + (buffer[(size_t) i1] - buffer[(size_t) i0]) * frac;
    }
};
