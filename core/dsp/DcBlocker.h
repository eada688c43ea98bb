#pragma once

#include <juce_core/juce_core.h>

#include <cmath>

// High-pass that takes a lingering offset out of a signal: two one-pole sections in a row, each
// y = x - x1 + r y1, with the pole r = exp(-2 pi corner / sampleRate). At a 5 Hz corner a 40 Hz
// tone loses less than 0.15 dB. Two zeros at DC rather than one: when the offset a stage makes
// jumps (a lopsided wave distorted, a new note), one section leaves a one-signed 32 ms tail whose
// area equals the jump times the time constant, a thump that shifts the mean; the second section
// takes that area back, so the output's mean settles to zero. It passes the first sample after a
// reset unchanged, so it can be switched in while a signal runs.
struct DcBlocker
{
    static constexpr double cornerHz = 5.0;

    float x1 = 0.0f;   // previous input
    float y1 = 0.0f;   // previous output
    float y2 = 0.0f;   // previous output of the second section (its previous input is y1)

    static float poleFor (double sampleRate) noexcept
    {
        return (float) std::exp (-juce::MathConstants<double>::twoPi * cornerHz / sampleRate);
    }

    void reset() noexcept
    {
        x1 = 0.0f;
        y1 = 0.0f;
        y2 = 0.0f;
    }

    // One sample.
    float step (float x, float pole) noexcept
    {
        const float y = x - x1 + pole * y1;
        const float z = y - y1 + pole * y2;
        x1 = x;
        y1 = y;
        y2 = z;
        return z;
    }

    // In place over n samples.
    void process (float* x, int n, float pole) noexcept
    {
        for (int i = 0; i < n; ++i)
            x[i] = step (x[i], pole);
    }
};
