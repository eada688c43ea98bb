/*
 * Chains halvings to bring a 2x, 4x or 8x signal down to the output rate. Each stage's array holds
 * the stage's history followed by its new input. Each halving filters every second position of its
 * array into the next stage's input area, then moves its newest samples to the front as history
 * for the next call.
 */
#include "core/resampling/CascadeDownsampler.h"
#include "core/resampling/CascadeTaps.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{
const CascadeTaps& taps = cascadeTaps();

// One halving: buffer holds length - 1 history samples then inputs new samples; writes inputs / 2
// samples and keeps the newest length - 1 as the next history.
inline void halve (float* buffer, const float* h, int length, int inputs, float* out) noexcept
{
    // With 16 inputs and 24 taps, the last output m = 7 reads from index 15 through 38, the last
    // of the 23 + 16 slots.
    for (int m = 0; m < inputs / 2; ++m)
        out[m] = cascadeDot (h, buffer + 2 * m + 1, length);
    std::memmove (buffer, buffer + inputs, sizeof (float) * (size_t) (length - 1));
}
} // namespace

void CascadeDownsampler::setFactor (int newFactor) noexcept
{
    currentFactor = newFactor == 4 || newFactor == 8 ? newFactor : 2;
    reset();
}

void CascadeDownsampler::reset() noexcept
{
    std::fill (std::begin (stage8), std::end (stage8), 0.0f);
    std::fill (std::begin (stage4), std::end (stage4), 0.0f);
    std::fill (std::begin (stage2), std::end (stage2), 0.0f);
}

void CascadeDownsampler::copyScaled (const CascadeDownsampler& other, float gain) noexcept
{
    currentFactor = other.currentFactor;
    for (size_t i = 0; i < std::size (stage8); ++i)
        stage8[i] = other.stage8[i] * gain;
    for (size_t i = 0; i < std::size (stage4); ++i)
        stage4[i] = other.stage4[i] * gain;
    for (size_t i = 0; i < std::size (stage2); ++i)
        stage2[i] = other.stage2[i] * gain;
}

void CascadeDownsampler::process (const float* in, float* out, int n) noexcept
{
    n = std::clamp (n, 0, maxBlock);
    // Every path writes into the 2x stage's input area, so the final low-pass always runs last.
    float* const into2 = stage2 + finalTaps - 1;
    if (currentFactor == 8)
    {
        std::copy (in, in + 8 * n, stage8 + halfBandTaps8 - 1);
        halve (stage8, taps.halfBand8, halfBandTaps8, 8 * n, stage4 + halfBandTaps4 - 1);
        halve (stage4, taps.halfBand4, halfBandTaps4, 4 * n, into2);
    }
    else if (currentFactor == 4)
    {
        std::copy (in, in + 4 * n, stage4 + halfBandTaps4 - 1);
        halve (stage4, taps.halfBand4, halfBandTaps4, 4 * n, into2);
    }
    else
    {
        std::copy (in, in + 2 * n, into2);
    }
    // Selects the final filter padded for this factor, so every factor comes out equally late.
    const int which = currentFactor == 8 ? 2 : currentFactor == 4 ? 1 : 0;
    halve (stage2, taps.final2[which], finalTaps, 2 * n, out);
}
