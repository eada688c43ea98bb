/*
 * Designs half-band low-pass filters as windowed sincs cut at a quarter of the sample rate: one
 * with a Blackman window, written into a HalfBandFir whose history is then cleared, and one with a
 * Kaiser window of a given beta, written into a plain array. Both scale the taps to sum to one, so
 * a constant passes with gain 1.
 */
#include "core/effects/HalfBandFir.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <vector>

void designHalfBandFir (HalfBandFir& fir)
{
    double sum = 0.0;
    double taps[HalfBandFir::numTaps];
    for (int i = 0; i < HalfBandFir::numTaps; ++i)
    {
        const int m = i - 23;
        // At m = 0 the limit is 0.5; at m = 1 it is 1/π ≈ 0.318, and at even m other than 0 it is
        // 0 up to the rounding of sin.
        const double sinc = m == 0 ? 0.5 : std::sin (m * juce::MathConstants<double>::pi / 2.0) / (m * juce::MathConstants<double>::pi);
        // Blackman window over 46 intervals: 0.42 - 0.5 + 0.08 = 0 at i = 0 and again at i = 46.
        const double window = 0.42 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * i / 46.0) + 0.08 * std::cos (2.0 * juce::MathConstants<double>::twoPi * i / 46.0);
        taps[i] = sinc * window;
        sum += taps[i];
    }
    for (int i = 0; i < HalfBandFir::numTaps; ++i)
        fir.taps[i] = (float) (taps[i] / sum);
    fir.clearHistory();
}

void designKaiserHalfBand (float* taps, int numTaps, double beta)
{
    const int half = (numTaps - 1) / 2;
    const double norm = std::cyl_bessel_i (0.0, beta);
    double sum = 0.0;
    std::vector<double> values ((size_t) numTaps);
    for (int i = 0; i < numTaps; ++i)
    {
        const int m = i - half;
        const double sinc = m == 0 ? 0.5 : std::sin (m * juce::MathConstants<double>::pi / 2.0) / (m * juce::MathConstants<double>::pi);
        // r runs from -1 at the first tap to 1 at the last, so the window is 1 at the centre and 1
        // / I0(beta) at both ends.
        const double r = (double) m / (double) half;
        const double window = std::cyl_bessel_i (0.0, beta * std::sqrt (std::max (0.0, 1.0 - r * r))) / norm;
        // Even distances from the centre are zero in the ideal filter: keep them exactly so.
        values[(size_t) i] = (m != 0 && m % 2 == 0) ? 0.0 : sinc * window;
        sum += values[(size_t) i];
    }
    for (int i = 0; i < numTaps; ++i)
        taps[i] = (float) (values[(size_t) i] / sum);
}
