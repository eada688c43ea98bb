/*
 * Runs the half-band filter polyphase over blocks of up to maxBlock samples. design splits the
 * taps into the odd-distance set and the centre tap. upsample turns n inputs into n sample pairs,
 * and downsample turns n shaped pairs back into n outputs. Each call builds a local line of the
 * kept history followed by the new block, filters it, then stores the line's tail as the history
 * for the next call, so consecutive blocks join without seams.
 */
#include "core/effects/HalfBandOversampler.h"

#include <algorithm>
#include <iterator>

void HalfBandOversampler::design (const HalfBandFir& fir) noexcept
{
    constexpr int last = HalfBandFir::numTaps - 1;
    // odd[0] takes the last tap and odd[23] the first, every second tap; the centre is tap 23 of
    // 0..46.
    for (int k = 0; k < oddTaps; ++k)
        odd[k] = fir.taps[last - 2 * k];
    centre = fir.taps[last / 2];
    clear();
}

void HalfBandOversampler::clear() noexcept
{
    std::fill (std::begin (inputs), std::end (inputs), 0.0f);
    std::fill (std::begin (seconds), std::end (seconds), 0.0f);
    std::fill (std::begin (firsts), std::end (firsts), 0.0f);
}

void HalfBandOversampler::upsample (const float* x, int n, float* first, float* second) noexcept
{
    // A negative n does nothing; anything past maxBlock is left unprocessed.
    n = std::clamp (n, 0, maxBlock);
    constexpr int past = oddTaps - 1;
    float line[past + maxBlock];
    std::copy (std::begin (inputs), std::end (inputs), line);
    for (int i = 0; i < n; ++i)
        line[past + i] = 2.0f * x[i];

    // Outer loop over the taps, oldest first, inner over the samples: every output accumulates
    // in the direct form's order while the inner loop runs in SIMD lanes.
    std::fill (first, first + n, 0.0f);
    for (int k = oddTaps - 1; k >= 0; --k)
    {
        const float tap = odd[k];
        const float* from = line + past - k;
        for (int i = 0; i < n; ++i)
            first[i] += from[i] * tap;
    }
    // With past = 23, line[12 + i] is the doubled x[i - 11], the centre tap's delayed input.
    for (int i = 0; i < n; ++i)
        second[i] = line[past - centreDelay + i] * centre;

    // Keeps the last 23 doubled inputs; when n < 23, part of them is older history shifted
    // forward.
    std::copy (line + n, line + n + past, inputs);
}

void HalfBandOversampler::downsample (const float* first, const float* second, int n, float* out) noexcept
{
    n = std::clamp (n, 0, maxBlock);
    constexpr int past = oddTaps - 1;
    float evenLine[past + maxBlock], oddLine[centreDelay + maxBlock];
    std::copy (std::begin (seconds), std::end (seconds), evenLine);
    std::copy (second, second + n, evenLine + past);
    std::copy (std::begin (firsts), std::end (firsts), oddLine);
    std::copy (first, first + n, oddLine + centreDelay);

    std::fill (out, out + n, 0.0f);
    auto addTap = [&] (int k)
    {
        const float tap = odd[k];
        const float* from = evenLine + past - k;
        for (int i = 0; i < n; ++i)
            out[i] += from[i] * tap;
    };
    // The centre tap sits between the taps 12 and 11 steps back.
    for (int k = oddTaps - 1; k > centreDelay; --k)
        addTap (k);
    for (int i = 0; i < n; ++i)
        out[i] += oddLine[i] * centre;
    for (int k = centreDelay; k >= 0; --k)
        addTap (k);

    // Both histories keep their tails for the next call, 23 second samples and 11 first samples.
    std::copy (evenLine + n, evenLine + n + past, seconds);
    std::copy (oddLine + n, oddLine + n + centreDelay, firsts);
}
