#include "core/dsp/ResamplingTaps.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Zeroth-order modified Bessel function of the first kind, by its series.
double besselI0 (double x)
{
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 64; ++k)
    {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
        if (term < sum * 1e-17)
            break;
    }
    return sum;
}

// A Kaiser-windowed sinc low-pass of `taps` taps (odd) with its 6 dB point at `cutoff` cycles per
// sample and unity gain at 0 Hz.
std::vector<double> design (int taps, double cutoff, double beta)
{
    std::vector<double> h ((size_t) taps);
    const double centre = 0.5 * (taps - 1);
    const double pi = 3.14159265358979323846;
    double sum = 0.0;
    for (int k = 0; k < taps; ++k)
    {
        const double x = k - centre;
        const double sinc = x == 0.0 ? 2.0 * cutoff : std::sin (2.0 * pi * cutoff * x) / (pi * x);
        const double r = x / centre;
        h[(size_t) k] = sinc * besselI0 (beta * std::sqrt (std::max (0.0, 1.0 - r * r))) / besselI0 (beta);
        sum += h[(size_t) k];
    }
    for (auto& v : h)
        v /= sum;
    return h;
}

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

ResamplingTaps::ResamplingTaps()
{
    // Half-bands: pass the output band (1/16, 1/8 of their rate), about 100 dB down from the
    // mirror of that band on.
    const auto h8 = design (halfBand8Taps, 0.25, 10.0);
    const auto h4 = design (halfBand4Taps, 0.25, 10.0);
    const auto h2 = design (finalTaps, 0.22875, 8.4);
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

const ResamplingTaps& resamplingTaps() noexcept
{
    static const ResamplingTaps taps;
    return taps;
}

namespace
{
// Made while the program starts, not on the first audio callback.
const ResamplingTaps& madeAtStart = resamplingTaps();
} // namespace
