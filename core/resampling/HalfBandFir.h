#pragma once

// 47-tap half-band low-pass; the distortion's first step up to twice the rate takes its taps.
// The history holds every input twice so the convolution reads one contiguous run.
struct HalfBandFir
{
    static constexpr int numTaps = 47;
    float taps[numTaps] {};
    float history[numTaps * 2] {};
    int index = 0;

    float process (float x) noexcept
    {
        history[index] = x;
        history[index + numTaps] = x;
        if (++index >= numTaps)
            index = 0;
        float sum = 0.0f;
        for (int i = 0; i < numTaps; ++i)
            sum += history[index + i] * taps[i];
        return sum;
    }

    void clearHistory() noexcept
    {
        for (auto& h : history)
            h = 0.0f;
        index = 0;
    }
};

// Blackman-windowed sinc at half the band, normalised to unit gain at DC; clears the history.
void designHalfBandFir (HalfBandFir& fir);
