/*
 * Checks the frequency shifter by passing a 0.5-amplitude sine through it fully wet and measuring
 * line amplitudes in the spectrum of the second half of the output. shifted() builds a fresh
 * shifter for each call and returns both channels' spectra. The checks require the shifted line at
 * full level, with the mirror image and the input frequency at least 40 dB down. Further tests
 * cover a shift through zero, the response of a new shifter to an impulse, and the extra partials
 * that feedback adds.
 */
#include "core/effects/FreqShifterEffect.h"
#include "tests/support/EffectHarness.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace
{
struct Spectrum
{
    PowerSpectrum left, right;
    // Returns the amplitude found near f in the chosen channel's spectrum.
    double at (double f, bool leftChannel = true) const
    {
        return (leftChannel ? left : right).amplitudeNear (f);
    }
};

Spectrum shifted (float sampleRate, double input, float shift, float feedback = 0.0f)
{
    FreqShifterEffect shifter;
    shifter.prepare (sampleRate);
    shifter.reset();
    FxParams p (sampleRate);
    p.set ("fsh_shift", shift).set ("fsh_feedback", feedback).set ("fsh_mix", 1.0f);
    const size_t length = 16384;
    // Twice the analysed length, so the first 16384 samples can settle and only the rest is
    // measured.
    auto io = sine (length * 2, sampleRate, input, 0.5f);
    // Steps of 64 and 13 samples put block boundaries at uneven places.
    run (shifter, io, p.ctx, { 64, 13 });
    // The second half, after the all-passes settled.
    return { PowerSpectrum (io.left, length, length, sampleRate), PowerSpectrum (io.right, length, length, sampleRate) };
}
} // namespace

TEST (FreqShifterEffect, ShiftsUpOrDownWithTheMirrorImageSuppressed)
{
    struct Case { float sr; double input; float shift; };
    const Case cases[] = {
        { 48000.0f, 1000.0, 50.0f }, { 48000.0f, 1000.0, -50.0f }, { 48000.0f, 1000.0, -300.0f },
        { 48000.0f, 200.0, 700.0f }, { 48000.0f, 5000.0, 2000.0f }, { 48000.0f, 12000.0, -2000.0f },
        { 44100.0f, 3000.0, 125.0f }, { 96000.0f, 1000.0, 50.0f }, { 22050.0f, 440.0, -110.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.sr << " Hz: " << c.input << " shifted " << c.shift);
        const auto s = shifted (c.sr, c.input, c.shift);
        // Example: 1000 Hz shifted by 50 gives the wanted line at 1050 Hz and the image at 950 Hz.
        const double wanted = c.input + c.shift, image = c.input - c.shift;
        for (bool left : { true, false })
        {
            EXPECT_NEAR (s.at (wanted, left), 0.5, 0.01);
            EXPECT_LT (s.at (image, left), 0.5 * 0.01);        // at least 40 dB down
            EXPECT_LT (s.at (c.input, left), 0.5 * 0.01);      // nothing left at the input frequency
        }
    }
}

TEST (FreqShifterEffect, NegativeShiftThroughZeroFoldsBack)
{
    // 100 Hz shifted down by 300 Hz comes out at 200 Hz: the image of -200 Hz.
    const auto s = shifted (48000.0f, 100.0, -300.0f);
    // The looser tolerance here allows for the fold through 0 Hz.
    EXPECT_NEAR (s.at (200.0), 0.5, 0.02);
    EXPECT_LT (s.at (400.0), 0.5 * 0.02);
}

TEST (FreqShifterEffect, ZeroShiftKeepsPitchAndLevel)
{
    const auto s = shifted (48000.0f, 1000.0, 0.0f);
    EXPECT_NEAR (s.at (1000.0), 0.5, 0.01);
}

TEST (FreqShifterEffect, NewShifterStartsOnTheDelayedFirstChain)
{
    // Oscillator at phase 0 with no shift: c = 1, s = 0, so only the first chain passes, one sample late.
    FreqShifterEffect shifter;
    shifter.prepare (48000.0f);
    FxParams p (48000.0f);
    p.set ("fsh_shift", 0.0f).set ("fsh_mix", 1.0f);
    Stereo io (8);
    io.left[0] = 1.0f;
    run (shifter, io, p.ctx);
    // Nothing reaches sample 0: the first chain delays its output by one sample.
    EXPECT_EQ (io.left[0], 0.0f);
    const float a0 = 0.6923878f * 0.6923878f, a1 = 0.93606544f * 0.93606544f;
    const float a2 = 0.9882295f * 0.9882295f, a3 = 0.99874884f * 0.99874884f;
    EXPECT_NEAR (io.left[1], a0 * a1 * a2 * a3, 1e-6f);   // each section passes its coefficient at once
    EXPECT_EQ (io.left[2], 0.0f);                          // sections in z^-2 have no odd-sample response
}

TEST (FreqShifterEffect, FeedbackAddsFurtherShiftedPartials)
{
    const auto plain = shifted (48000.0f, 1000.0, 50.0f);
    const auto fed = shifted (48000.0f, 1000.0, 50.0f, 0.5f);
    // Without feedback nothing appears at 1100 Hz, twice the shift above the input. With feedback
    // 0.5 each pass through the loop shifts by another 50 Hz, giving 1100 and 1150 Hz.
    EXPECT_LT (plain.at (1100.0), 0.001);
    EXPECT_GT (fed.at (1100.0), 0.05);
    EXPECT_GT (fed.at (1150.0), 0.01);
}
