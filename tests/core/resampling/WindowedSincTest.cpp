/*
 * Tests designLowPass by evaluating each design's response directly from its taps. Every design
 * listed must have unity gain at DC, stay within 0.1 dB up to its pass edge, and stay below its
 * stop figure from its stop edge to Nyquist. A half-band design must have exact zeros on alternate
 * taps, and the advance field must shift the low-frequency delay.
 */
#include "core/resampling/WindowedSinc.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cmath>
#include <complex>
#include <vector>

namespace
{
// Sums h[k]·e^(−i2π·cycles·k); at cycles 0 this is just the sum of the taps.
std::complex<double> responseAt (const std::vector<double>& h, double cycles)
{
    std::complex<double> sum;
    for (size_t k = 0; k < h.size(); ++k)
        sum += h[k] * std::polar (1.0, -juce::MathConstants<double>::twoPi * cycles * (double) k);
    return sum;
}

// The 1e-300 floor turns an exact zero in the response into about −6000 dB instead of log10(0).
double decibels (double x) { return 20.0 * std::log10 (std::max (x, 1e-300)); }
} // namespace

TEST (WindowedSinc, EveryFilterInUseKeepsItsBandAndStopsTheRest)
{
    // The designs the instrument builds, with the band each must pass flat and where its stop band
    // must begin (cycles per sample at the rate the filter runs).
    struct Row
    {
        const char* what;
        SincLowPass spec;
        double passEdge, stopEdge, stopDb;
    };
    const Row rows[] {
        { "distortion steep upsampler", { 144, 0.23, SincWindow::kaiser (9.0), 0.5 }, 0.21, 0.25, -85.0 },
        { "distortion later half-band", { 23, 0.25, SincWindow::kaiser (8.0), 0.0, true }, 0.05, 0.45, -75.0 },
        { "phaser half-band", { 99, 0.25, SincWindow::kaiser (8.0), 0.0, true }, 0.225, 0.275, -65.0 },
        { "steep downsampler", { 144, 0.23, SincWindow::kaiser (9.0), 0.3125 }, 0.21, 0.25, -85.0 },
        { "cascade final low-pass", { 127, 0.22875, SincWindow::kaiser (8.4) }, 0.2075, 0.25, -80.0 },
        { "cascade half-band", { 19, 0.25, SincWindow::kaiser (10.0) }, 0.0625, 0.4375, -95.0 },
        { "analysis, factor 3", { 49, 0.15, SincWindow::blackman() }, 0.02, 0.25, -70.0 },
    };
    for (const auto& row : rows)
    {
        const auto h = designLowPass (row.spec);
        ASSERT_EQ ((int) h.size(), row.spec.numTaps) << row.what;
        double sum = 0.0;
        for (double tap : h)
            sum += tap;
        // Taps summing to 1 means unity gain at DC, to within 1e-12.
        EXPECT_NEAR (sum, 1.0, 1e-12) << row.what;
        // passWorst keeps the largest deviation in either direction; stopWorst keeps the highest
        // stop-band level.
        double passWorst = 0.0, stopWorst = -300.0;
        // Both sweeps step 0.0005 cycles per sample.
        for (double f = 0.0; f <= row.passEdge; f += 0.0005)
            passWorst = std::max (passWorst, std::abs (decibels (std::abs (responseAt (h, f)))));
        for (double f = row.stopEdge; f <= 0.5; f += 0.0005)
            stopWorst = std::max (stopWorst, decibels (std::abs (responseAt (h, f))));
        EXPECT_LT (passWorst, 0.1) << row.what;
        EXPECT_LT (stopWorst, row.stopDb) << row.what;
    }
}

TEST (WindowedSinc, HalfBandZerosAreExactAndAnAdvanceMovesTheDelay)
{
    const auto halfBand = designLowPass ({ 23, 0.25, SincWindow::kaiser (8.0), 0.0, true });
    // With 23 taps the centre is index 11; taps 1, 3, …, 9 and 13, …, 21 must be exactly zero.
    for (int k = 0; k < 23; ++k)
        if (k != 11 && (k - 11) % 2 == 0)
            EXPECT_EQ (halfBand[(size_t) k], 0.0) << "tap " << k;

    // The delay at low frequencies is the centre the sinc was put at.
    for (double advance : { 0.0, 0.3125 })
    {
        const auto h = designLowPass ({ 144, 0.23, SincWindow::kaiser (9.0), advance });
        const double f = 0.001;
        // Group delay is −phase/(2πf) at f = 0.001.
        const double delay = -std::arg (responseAt (h, f)) / (juce::MathConstants<double>::twoPi * f);
        // 144 taps put the centre at (144 − 1)/2 = 71.5; an advance of 0.3125 moves it to 71.1875.
        EXPECT_NEAR (delay, 71.5 - advance, 1e-3) << advance;
    }
}
