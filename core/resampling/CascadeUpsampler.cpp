#include "core/resampling/CascadeUpsampler.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{
const CascadeTaps& taps = cascadeTaps();

// One doubling: buffer holds length - 1 history samples then inputs new samples; writes
// 2 x inputs samples (even and odd taps in turn) and keeps the newest length - 1 as history.
inline void twice (float* buffer, const float* even, const float* odd, int length, int inputs, float* out) noexcept
{
    for (int m = 0; m < inputs; ++m)
    {
        out[2 * m] = cascadeDot (even, buffer + m, length);
        out[2 * m + 1] = cascadeDot (odd, buffer + m, length);
    }
    std::memmove (buffer, buffer + inputs, sizeof (float) * (size_t) (length - 1));
}
} // namespace

void CascadeUpsampler::setFactor (int newFactor) noexcept
{
    currentFactor = newFactor == 4 || newFactor == 8 ? newFactor : 2;
    reset();
}

void CascadeUpsampler::reset() noexcept
{
    std::fill (std::begin (stage1), std::end (stage1), 0.0f);
    std::fill (std::begin (stage2), std::end (stage2), 0.0f);
    std::fill (std::begin (stage4), std::end (stage4), 0.0f);
    std::fill (std::begin (held), std::end (held), 0.0f);
}

void CascadeUpsampler::process (const float* in, float* out, int n) noexcept
{
    n = std::clamp (n, 0, maxBlock);
    constexpr int l1 = CascadeTaps::finalPhaseLength, l2 = CascadeTaps::halfBand4PhaseLength,
                  l4 = CascadeTaps::halfBand8PhaseLength;
    // Each filter of N taps delays by (N - 1) / 2 samples of the rate it runs at: 31.5 input
    // samples at 2x, 3.25 more at 4x, 1.125 more at 8x. Held back 9, 5 or 1 fast samples, every
    // factor comes out `latency` late.
    float fast[maxHold + maxBlock * 8];
    float* const result = fast + maxHold;
    std::copy (in, in + n, stage1 + l1 - 1);
    int hold;
    if (currentFactor == 2)
    {
        twice (stage1, taps.finalPhases[0], taps.finalPhases[1], l1, n, result);
        hold = 9;
    }
    else
    {
        twice (stage1, taps.finalPhases[0], taps.finalPhases[1], l1, n, stage2 + l2 - 1);
        if (currentFactor == 4)
        {
            twice (stage2, taps.halfBand4Phases[0], taps.halfBand4Phases[1], l2, 2 * n, result);
            hold = 5;
        }
        else
        {
            twice (stage2, taps.halfBand4Phases[0], taps.halfBand4Phases[1], l2, 2 * n, stage4 + l4 - 1);
            twice (stage4, taps.halfBand8Phases[0], taps.halfBand8Phases[1], l4, 4 * n, result);
            hold = 1;
        }
    }
    const int count = n * currentFactor;
    std::copy (held, held + hold, result - hold);
    std::copy (result - hold, result - hold + count, out);
    std::copy (result + count - hold, result + count, held);
}
