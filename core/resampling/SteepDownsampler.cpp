#include "core/resampling/SteepDownsampler.h"

#include "core/resampling/WindowedSinc.h"

#include <algorithm>
#include <iterator>

void SteepDownsampler::design()
{
    // Cutoff halfway between the pass-band edge (0.42 of the base rate) and the stop-band edge
    // (0.5), in cycles per sample at twice the rate; beta 9 keeps the stop band 90 dB down.
    designLowPass ({ numTaps, 0.23, SincWindow::kaiser (9.0), advance }, taps);
    clear();
}

void SteepDownsampler::clear() noexcept
{
    std::fill (std::begin (history), std::end (history), 0.0f);
}

void SteepDownsampler::process (const float* in, int n, float* out) noexcept
{
    n = std::clamp (n, 0, maxBlock);
    constexpr int past = numTaps, half = numTaps / 2;
    // The two phases apart, so that each tap runs over contiguous samples: evens[k] is the line's
    // sample 2 k, odds[k] its sample 2 k + 1 (the line being the history, then the new inputs).
    float evens[half + maxBlock], odds[half + maxBlock];
    for (int k = 0; k < half; ++k)
    {
        evens[k] = history[2 * k];
        odds[k] = history[2 * k + 1];
    }
    for (int m = 0; m < n; ++m)
    {
        evens[half + m] = in[2 * m];
        odds[half + m] = in[2 * m + 1];
    }

    // Output m is the filter at the first sample of pair m, line sample past + 2 m: the tap 2 q
    // meets evens[half + m - q], the tap 2 q + 1 meets odds[half + m - q - 1].
    std::fill (out, out + n, 0.0f);
    for (int q = half - 1; q >= 0; --q)
    {
        const float odd = taps[2 * q + 1], even = taps[2 * q];
        const float* fromOdd = odds + half - q - 1;
        const float* fromEven = evens + half - q;
        for (int m = 0; m < n; ++m)
            out[m] += fromOdd[m] * odd + fromEven[m] * even;
    }

    for (int k = 0; k < half; ++k)
    {
        history[2 * k] = evens[n + k];
        history[2 * k + 1] = odds[n + k];
    }
    (void) past;
}
