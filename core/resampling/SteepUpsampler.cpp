/*
 * Doubles the rate polyphase: design splits the shared 144-tap low-pass into two 72-tap phases,
 * each doubled, and ends by clearing the history. process lays the 71 kept inputs and the new ones
 * in one line, runs both phases over it, and interleaves their sums as even and odd outputs.
 */
#include "core/resampling/SteepUpsampler.h"

#include "core/resampling/SteepDownsampler.h"
#include "core/resampling/WindowedSinc.h"

#include <algorithm>
#include <iterator>

void SteepUpsampler::design()
{
    static_assert (numTaps == SteepDownsampler::numTaps, "the same filter as the way down");
    float taps[numTaps];
    designLowPass ({ numTaps, 0.23, SincWindow::kaiser (9.0), advance }, taps);
    for (int r = 0; r < 2; ++r)
        for (int q = 0; q < phaseTaps; ++q)
            phase[r][q] = 2.0f * taps[r + 2 * q];
    clear();
}

void SteepUpsampler::clear() noexcept
{
    std::fill (std::begin (history), std::end (history), 0.0f);
}

void SteepUpsampler::process (const float* in, int n, float* out) noexcept
{
    n = std::clamp (n, 0, maxBlock);
    constexpr int past = phaseTaps - 1;
    float line[past + maxBlock];
    std::copy (std::begin (history), std::end (history), line);
    std::copy (in, in + n, line + past);

    // Outer loop over the taps, oldest input first, inner over the outputs: the sums run in SIMD
    // lanes, each in the same order.
    float even[maxBlock] {}, odd[maxBlock] {};
    for (int q = phaseTaps - 1; q >= 0; --q)
    {
        const float e = phase[0][q], o = phase[1][q];
        // from[m] is the input q samples before new input m, the one that tap q of either phase
        // meets for output pair m.
        const float* from = line + past - q;
        for (int m = 0; m < n; ++m)
        {
            even[m] += from[m] * e;
            odd[m] += from[m] * o;
        }
    }
    for (int m = 0; m < n; ++m)
    {
        out[2 * m] = even[m];
        out[2 * m + 1] = odd[m];
    }
    // Keeps the last 71 line samples, oldest first, for the next call; with n = 64 that is
    // line[64] through line[134].
    std::copy (line + n, line + n + past, history);
}
