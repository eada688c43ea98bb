#include "core/dsp/DcBlocker.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cmath>
#include <vector>

namespace
{
// Gain of the blocker for a sine at `hz`, measured over the second half of two seconds.
double gainDbAt (double hz, double rate)
{
    DcBlocker blocker;
    const float pole = DcBlocker::poleFor (rate);
    const int n = (int) (2.0 * rate);
    std::vector<float> x ((size_t) n);
    for (int i = 0; i < n; ++i)
        x[(size_t) i] = (float) std::sin (juce::MathConstants<double>::twoPi * hz * i / rate);
    blocker.process (x.data(), n, pole);
    double in = 0.0, out = 0.0;
    for (int i = n / 2; i < n; ++i)
    {
        const double s = std::sin (juce::MathConstants<double>::twoPi * hz * i / rate);
        in += s * s;
        out += (double) x[(size_t) i] * x[(size_t) i];
    }
    return 10.0 * std::log10 (out / in);
}
} // namespace

TEST (DcBlocker, RemovesAnOffsetAtEveryRateAndKeepsTheAudibleBand)
{
    for (double rate : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        SCOPED_TRACE (rate);
        // An offset of 1 is gone within the same times at every rate: the response (1 - t/T) e^(-t/T),
        // T = 32 ms, crosses zero at T and dips to -e^-2 at 2T. Its area is zero, so a jump in
        // offset leaves no shift of the mean behind (one section alone would leave T x the jump).
        DcBlocker blocker;
        const float pole = DcBlocker::poleFor (rate);
        std::vector<float> step ((size_t) (0.3 * rate), 1.0f);
        blocker.process (step.data(), (int) step.size(), pole);
        EXPECT_EQ (step[0], 1.0f);   // the first sample passes: no jump when switched in
        EXPECT_NEAR (step[(size_t) (0.0318 * rate)], 0.0, 0.01);
        EXPECT_NEAR (step[(size_t) (0.0637 * rate)], -std::exp (-2.0), 0.01);
        EXPECT_LT (std::abs (step.back()), 2e-3f);
        double area = 0.0;
        for (const float s : step)
            area += s / rate;
        EXPECT_NEAR (area, 0.0, 0.002 * 0.0318);

        EXPECT_GT (gainDbAt (10.0, rate), -3.0);   // the corner lies below 10 Hz
        EXPECT_NEAR (gainDbAt (40.0, rate), 0.0, 0.15);
        EXPECT_NEAR (gainDbAt (1000.0, rate), 0.0, 0.02);
    }
}

TEST (DcBlocker, ProcessingInPiecesEqualsOneRun)
{
    std::vector<float> whole (1000);
    for (size_t i = 0; i < whole.size(); ++i)
        whole[i] = 0.3f + (float) std::sin (0.05 * (double) i);
    auto pieces = whole;

    const float pole = DcBlocker::poleFor (48000.0);
    DcBlocker a, b;
    a.process (whole.data(), (int) whole.size(), pole);
    for (int start = 0; start < 1000; start += 16)
        b.process (pieces.data() + start, std::min (16, 1000 - start), pole);
    EXPECT_EQ (whole, pieces);

    b.reset();
    float x = 0.7f;
    b.process (&x, 1, pole);
    EXPECT_EQ (x, 0.7f);
}
