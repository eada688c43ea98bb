#include "core/dsp/Decimator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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
// sample, written time-reversed after `delay` leading zeros into out[0..length) (rest zero), so
// that a forward dot product over the newest samples applies it.
void designReversed (float* out, int length, int taps, double cutoff, double beta, int delay)
{
    std::vector<double> h ((size_t) length, 0.0);
    const double centre = 0.5 * (taps - 1);
    const double pi = 3.14159265358979323846;
    double sum = 0.0;
    for (int k = 0; k < taps; ++k)
    {
        const double x = k - centre;
        const double sinc = x == 0.0 ? 2.0 * cutoff : std::sin (2.0 * pi * cutoff * x) / (pi * x);
        const double r = x / centre;
        const double w = besselI0 (beta * std::sqrt (std::max (0.0, 1.0 - r * r))) / besselI0 (beta);
        h[(size_t) (delay + k)] = sinc * w;
        sum += sinc * w;
    }
    for (int j = 0; j < length; ++j)
        out[j] = (float) (h[(size_t) (length - 1 - j)] / sum);   // unity gain at 0 Hz
}

// The stages' taps. Delays (leading zeros) are chosen so that 2x, 4x and 8x all come out
// Decimator::latency output samples late: the final stage's 127 taps centre at 31 output samples
// (plus 8, 2 or 0 samples of 2x padding), the 4x half-band at 3, the 8x half-band at 1.
struct Taps
{
    float halfBand8[Decimator::halfBandTaps8] {};
    float halfBand4[Decimator::halfBandTaps4] {};
    float final2[3][Decimator::finalTaps] {};   // for factor 2, 4, 8

    Taps()
    {
        // Half-bands: pass to the output band (1/16, 1/8 of their rate), stop from their rate's
        // quarter mirrored, about 100 dB down.
        designReversed (halfBand8, Decimator::halfBandTaps8, 19, 0.25, 10.0, 0);
        designReversed (halfBand4, Decimator::halfBandTaps4, 27, 0.25, 10.0, 0);
        // Final: flat to 0.415 of the output rate, at least 85 dB down from its Nyquist on.
        const int padding[3] = { 8, 2, 0 };
        for (int i = 0; i < 3; ++i)
            designReversed (final2[i], Decimator::finalTaps, 127, 0.22875, 8.4, padding[i]);
    }
};

const Taps taps;

inline float dot (const float* h, const float* x, int length) noexcept
{
    float acc[8] {};
    for (int j = 0; j < length; j += 8)
        for (int l = 0; l < 8; ++l)
            acc[l] += h[j + l] * x[j + l];
    return ((acc[0] + acc[4]) + (acc[1] + acc[5])) + ((acc[2] + acc[6]) + (acc[3] + acc[7]));
}

// One halving: buffer holds length - 1 history samples then inputs new samples; writes inputs / 2
// samples and keeps the newest length - 1 as the next history.
inline void halve (float* buffer, const float* h, int length, int inputs, float* out) noexcept
{
    for (int m = 0; m < inputs / 2; ++m)
        out[m] = dot (h, buffer + 2 * m + 1, length);
    std::memmove (buffer, buffer + inputs, sizeof (float) * (size_t) (length - 1));
}
} // namespace

void Decimator::setFactor (int newFactor) noexcept
{
    currentFactor = newFactor == 4 || newFactor == 8 ? newFactor : 2;
    reset();
}

void Decimator::reset() noexcept
{
    std::fill (std::begin (stage8), std::end (stage8), 0.0f);
    std::fill (std::begin (stage4), std::end (stage4), 0.0f);
    std::fill (std::begin (stage2), std::end (stage2), 0.0f);
}

void Decimator::copyScaled (const Decimator& other, float gain) noexcept
{
    currentFactor = other.currentFactor;
    for (size_t i = 0; i < std::size (stage8); ++i)
        stage8[i] = other.stage8[i] * gain;
    for (size_t i = 0; i < std::size (stage4); ++i)
        stage4[i] = other.stage4[i] * gain;
    for (size_t i = 0; i < std::size (stage2); ++i)
        stage2[i] = other.stage2[i] * gain;
}

void Decimator::process (const float* in, float* out, int n) noexcept
{
    n = std::clamp (n, 0, maxBlock);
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
    const int which = currentFactor == 8 ? 2 : currentFactor == 4 ? 1 : 0;
    halve (stage2, taps.final2[which], finalTaps, 2 * n, out);
}
