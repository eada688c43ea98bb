#pragma once

#include <cmath>

// One-pole high-pass that takes a lingering offset out of a signal: y = x - x1 + r y1, with the
// pole r = exp(-2 pi corner / sampleRate). At a 5 Hz corner a 40 Hz tone loses less than 0.07 dB
// and an offset decays with a time constant of 32 ms. It passes the first sample after a reset
// unchanged, so it can be switched in while a signal runs.
struct DcBlocker
{
    static constexpr double cornerHz = 5.0;

    float x1 = 0.0f;   // previous input
    float y1 = 0.0f;   // previous output

    static float poleFor (double sampleRate) noexcept
    {
        return (float) std::exp (-2.0 * 3.14159265358979323846 * cornerHz / sampleRate);
    }

    void reset() noexcept
    {
        x1 = 0.0f;
        y1 = 0.0f;
    }

    // In place over n samples.
    void process (float* x, int n, float pole) noexcept
    {
        float xp = x1, yp = y1;
        for (int i = 0; i < n; ++i)
        {
            const float y = x[i] - xp + pole * yp;
            xp = x[i];
            yp = y;
            x[i] = y;
        }
        x1 = xp;
        y1 = yp;
    }
};
