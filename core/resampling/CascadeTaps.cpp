#include "core/resampling/CascadeTaps.h"
#include "core/resampling/WindowedSinc.h"

#include <cstddef>
#include <vector>

namespace
{
// h after `delay` zeros, time-reversed into out[0..length).
void reversed (const std::vector<double>& h, int delay, float* out, int length)
{
    std::vector<double> padded ((size_t) length, 0.0);
    for (size_t k = 0; k < h.size(); ++k)
        padded[(size_t) delay + k] = h[k];
    for (int j = 0; j < length; ++j)
        out[j] = (float) padded[(size_t) (length - 1 - j)];
}

// Taps r, r + 2, ... of h times 2, reversed into out[0..length).
void phase (const std::vector<double>& h, int r, float* out, int length)
{
    std::vector<double> part ((size_t) length, 0.0);
    for (size_t k = (size_t) r, q = 0; k < h.size(); k += 2, ++q)
        part[q] = 2.0 * h[k];
    for (int j = 0; j < length; ++j)
        out[j] = (float) part[(size_t) (length - 1 - j)];
}
} // namespace

CascadeTaps::CascadeTaps()
{
    // Half-bands: pass the output band (1/16, 1/8 of their rate), about 100 dB down from the
    // mirror of that band on.
    const auto h8 = designLowPass ({ halfBand8Taps, 0.25, SincWindow::kaiser (10.0) });
    const auto h4 = designLowPass ({ halfBand4Taps, 0.25, SincWindow::kaiser (10.0) });
    const auto h2 = designLowPass ({ finalTaps, 0.22875, SincWindow::kaiser (8.4) });
    reversed (h8, 0, halfBand8, halfBand8Length);
    reversed (h4, 0, halfBand4, halfBand4Length);
    const int padding[3] = { 8, 2, 0 };
    for (int i = 0; i < 3; ++i)
        reversed (h2, padding[i], final2[i], finalLength);
    for (int r = 0; r < 2; ++r)
    {
        phase (h8, r, halfBand8Phases[r], halfBand8PhaseLength);
        phase (h4, r, halfBand4Phases[r], halfBand4PhaseLength);
        phase (h2, r, finalPhases[r], finalPhaseLength);
    }
}

const CascadeTaps& cascadeTaps() noexcept
{
    static const CascadeTaps taps;
    return taps;
}

namespace
{
// Made while the program starts, not on the first audio callback.
const CascadeTaps& madeAtStart = cascadeTaps();
} // namespace
