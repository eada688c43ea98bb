#pragma once

#include "core/effects/DelayLine.h"

// What the chorus and the flanger are built on: a delay line per channel and a free-running LFO
// that sweeps where it is read, the right channel's a quarter cycle after the left one's.
struct SweptDelay
{
    DelayLine lines[2];
    double phase = 0.0;            // free-running LFO, 0..1
    float sampleRate = 48000.0f;

    // Sizes both lines for `seconds` at the new rate.
    void prepare (float newSampleRate, float seconds)
    {
        sampleRate = newSampleRate;
        for (auto& line : lines)
            line.prepare (sampleRate, seconds);
    }

    void reset()
    {
        for (auto& line : lines)
            line.clear();
    }

    // Per sample: the LFO moves on by rateHz / sampleRate, then each channel's sample x becomes
    // perSample (its line, x, its LFO phase in cycles), left before right.
    template <typename PerSample>
    void run (float* left, float* right, int n, float rateHz, PerSample&& perSample)
    {
        const double increment = (double) rateHz / (double) sampleRate;
        float* const channels[2] { left, right };
        for (int i = 0; i < n; ++i)
        {
            phase += increment;
            if (phase >= 1.0)
                phase -= 1.0;
            for (int j = 0; j < 2; ++j)
                channels[j][i] = perSample (lines[j], channels[j][i], phase + 0.25 * j);
        }
    }
};
