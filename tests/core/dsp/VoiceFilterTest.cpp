#include "core/dsp/VoiceFilter.h"
#include "core/dsp/XorShift.h"
#include "core/wavetable/Fft.h"
#include "tests/support/ResonancePeak.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cmath>
#include <functional>

namespace
{
using Complex = std::complex<double>;
constexpr int fftSize = 32768;

VoiceFilter preparedFilter (double rate)
{
    VoiceFilter f;
    f.prepare (rate);
    return f;
}

// Complex response at every bin, from a small impulse (small enough that the saturating stages
// stay linear). Both channels are run, left before right, as a voice runs them.
std::vector<Complex> measuredResponse (VoiceFilter& f, double amplitude = 1e-4)
{
    std::vector<Complex> x ((size_t) fftSize);
    for (int i = 0; i < fftSize; ++i)
    {
        const float in = i == 0 ? (float) amplitude : 0.0f;
        x[(size_t) i] = f.process (0, in) / amplitude;
        f.process (1, in);
    }
    fft (x, false);
    return x;
}

// The analogue prototype at normalised frequency, mapped through the prewarped bilinear transform
// the zero-delay-feedback structures implement: s = j tan(w / 2) / tan(juce::MathConstants<double>::pi fc / rate).
Complex sAt (double frequency, double centre, double rate)
{
    return { 0.0, std::tan (juce::MathConstants<double>::pi * frequency / rate) / std::tan (juce::MathConstants<double>::pi * centre / rate) };
}

using Prototype = std::function<Complex (double frequency)>;

void expectResponse (VoiceFilter& f, double rate, const Prototype& expected, const char* what)
{
    const auto response = measuredResponse (f);
    for (double frequency : { 50.0, 200.0, 500.0, 900.0, 1000.0, 1100.0, 2000.0, 5000.0, 12000.0 })
    {
        const int bin = (int) std::lround (frequency * fftSize / rate);
        const double binFrequency = bin * rate / fftSize;
        const double measuredDb = 20.0 * std::log10 (std::abs (response[(size_t) bin]) + 1e-12);
        const double expectedDb = 20.0 * std::log10 (std::abs (expected (binFrequency)) + 1e-12);
        if (expectedDb > -80.0)
            EXPECT_NEAR (measuredDb, expectedDb, 0.05) << what << " at " << binFrequency << " Hz";
        else
            EXPECT_LT (measuredDb, -70.0) << what << " at " << binFrequency << " Hz";
    }
}
} // namespace

TEST (VoiceFilter, StateVariableResponsesMatchTheirPrototypes)
{
    constexpr double rate = 48000.0, fc = 1000.0;
    for (float resonance : { 0.0f, 0.5f, 1.0f })
    {
        const double k = 2.0 - 1.98 * resonance;
        auto denominator = [&] (double f) { const auto s = sAt (f, fc, rate); return s * s + k * s + 1.0; };
        const std::pair<int, Prototype> cases[] = {
            { VoiceFilter::svfLowPass, [&] (double f) { return 1.0 / denominator (f); } },
            { VoiceFilter::svfBandPass, [&] (double f) { return k * sAt (f, fc, rate) / denominator (f); } },
            { VoiceFilter::svfHighPass, [&] (double f) { const auto s = sAt (f, fc, rate); return s * s / denominator (f); } },
            { VoiceFilter::svfNotch, [&] (double f) { const auto s = sAt (f, fc, rate); return (s * s + 1.0) / denominator (f); } },
            { 99, [&] (double f) { return 1.0 / denominator (f); } },   // unknown types are low-pass
        };
        for (const auto& [type, prototype] : cases)
        {
            auto f = preparedFilter (rate);
            f.setCoefficients (type, (float) fc, resonance, 0.0f, (float) rate);
            expectResponse (f, rate, prototype, ("svf type " + std::to_string (type) + " reso " + std::to_string (resonance)).c_str());
        }
    }

    // At the cutoff: low-pass 1/k (-6 dB without resonance, +34 dB at full resonance).
    auto f = preparedFilter (rate);
    f.setCoefficients (VoiceFilter::svfLowPass, 1500.0f, 1.0f, 0.0f, (float) rate);
    const auto response = measuredResponse (f);
    EXPECT_NEAR (std::abs (response[1024]), 50.0, 0.1);   // bin 1024 is exactly 1500 Hz
}

TEST (VoiceFilter, LadderResponsesMatchTheirPrototypes)
{
    constexpr double rate = 44100.0, fc = 1000.0;
    for (float resonance : { 0.0f, 0.5f, 0.8f })
    {
        const double feedback = 4.2 * resonance;
        auto stage = [&] (double f) { return 1.0 / (1.0 + sAt (f, fc, rate)); };
        auto loop = [&] (double f) { return 1.0 + feedback * std::pow (stage (f), 4.0); };
        const std::pair<int, Prototype> cases[] = {
            { VoiceFilter::ladder24, [&] (double f) { return (1.0 + 0.5 * feedback) * std::pow (stage (f), 4.0) / loop (f); } },
            { VoiceFilter::ladder12, [&] (double f) { return (1.0 + 0.5 * feedback) * std::pow (stage (f), 2.0) / loop (f); } },
        };
        for (const auto& [type, prototype] : cases)
        {
            auto f = preparedFilter (rate);
            f.setCoefficients (type, (float) fc, resonance, 0.0f, (float) rate);
            expectResponse (f, rate, prototype, ("ladder type " + std::to_string (type) + " reso " + std::to_string (resonance)).c_str());
        }
    }
}

TEST (VoiceFilter, FormantGlidesFromTheFirstVowelToTheLast)
{
    constexpr double rate = 48000.0;
    struct Case { float cutoff; double centres[3]; };
    const Case cases[] = { { 20.0f, { 730.0, 1090.0, 2440.0 } }, { 20000.0f, { 300.0, 870.0, 2240.0 } },
                           { 20.0f * std::pow (1000.0f, 0.125f), { 630.0, 1465.0, 2460.0 } } };   // halfway between rows 0 and 1
    for (float resonance : { 0.0f, 1.0f })
        for (const auto& c : cases)
        {
            const double damping = 1.0 / (4.0 + 16.0 * resonance);
            const Prototype prototype = [&] (double f) {
                const double weight[3] = { 1.0, 0.7, 0.45 };
                Complex sum;
                for (int b = 0; b < 3; ++b)
                {
                    const auto s = sAt (f, c.centres[b], rate);
                    sum += weight[b] * damping * s / (s * s + damping * s + 1.0);
                }
                return 1.6 * sum;
            };
            auto f = preparedFilter (rate);
            f.setCoefficients (VoiceFilter::formant, c.cutoff, resonance, 0.0f, (float) rate);
            expectResponse (f, rate, prototype, ("formant at " + std::to_string (c.cutoff)).c_str());
        }
}

TEST (VoiceFilter, CombDelayAndBufferLength)
{
    struct Case { double rate; int length; };
    for (const auto& c : { Case { 22050.0, 1474 }, Case { 44100.0, 2944 }, Case { 48000.0, 3204 }, Case { 96000.0, 6404 },
                           Case { 192000.0, 12804 } })
    {
        EXPECT_EQ (VoiceFilter::combBufferLength (c.rate), c.length);
        auto f = preparedFilter (c.rate);
        EXPECT_EQ (f.getCombLength(), c.length);
        f.setCoefficients (VoiceFilter::comb, 10.0f, 0.0f, 0.0f, (float) c.rate);
        EXPECT_EQ (f.getCombDelay(), (float) (c.length - 3)) << c.rate;   // about 15 Hz at the lowest
    }

    // 1000 Hz at 48 kHz: a period of 48 samples, less the damping's delay (about two thirds of
    // a sample). An impulse in the left channel comes back between 47 and 48 samples later, split
    // by the fraction, only there.
    auto f = preparedFilter (48000.0);
    f.setCoefficients (VoiceFilter::comb, 1000.0f, 1.0f, 0.0f, 48000.0f);
    const float delay = f.getCombDelay();
    ASSERT_GT (delay, 47.0f);
    ASSERT_LT (delay, 47.5f);
    const float fraction = delay - 47.0f;   // the filter finds it from a position across its buffer, to 1e-4
    for (int i = 0; i < 94; ++i)   // the second echo, damped, starts at 94
    {
        const float left = f.process (0, i == 0 ? 1.0f : 0.0f);
        const float right = f.process (1, 0.0f);
        EXPECT_EQ (right, 0.0f);
        if (i == 0)
            EXPECT_FLOAT_EQ (left, 0.5f);
        else if (i == 47)
            EXPECT_NEAR (left, (1.0f - fraction) * std::tanh (1.0f) / 2.0f, 2e-4f);
        else if (i == 48)
            EXPECT_NEAR (left, fraction * std::tanh (1.0f) / 2.0f, 2e-4f);
        else
            EXPECT_EQ (left, 0.0f) << i;
    }
}

TEST (VoiceFilter, DriveSaturatesOnlyWhenTurnedUp)
{
    // The comb's first output sample is half the (driven) input: it shows the drive stage alone.
    for (auto [drive, input, expected] : { std::tuple { 0.0f, 0.8f, 0.4f }, std::tuple { 0.0f, 3.0f, 1.5f },
                                           std::tuple { 1.0f, 0.05f, std::tanh (0.5f) * 1.5f / std::sqrt (10.0f) / 2.0f },
                                           std::tuple { 1.0f, 3.0f, std::tanh (30.0f) * 1.5f / std::sqrt (10.0f) / 2.0f } })
    {
        auto f = preparedFilter (48000.0);
        f.setCoefficients (VoiceFilter::comb, 1000.0f, 0.0f, drive, 48000.0f);
        EXPECT_FLOAT_EQ (f.process (0, input), expected) << drive << " " << input;
    }
}

TEST (VoiceFilter, FullResonanceStaysFiniteAtEverySampleRate)
{
    // Loud noise, then silence, through every type at full resonance and drive, at cutoffs from
    // below the range to beyond Nyquist. The state-variable types ring down (slowest near Nyquist,
    // where the prewarped poles sit closest to the unit circle); the ladder may sing
    // but stays bounded.
    for (double rate : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 })
        for (int type = 0; type < VoiceFilter::numTypes; ++type)
            for (float cutoff : { 1.0f, 440.0f, 8000.0f, 1.0e6f })
                for (float drive : { 0.0f, 1.0f })
                {
                    auto f = preparedFilter (rate);
                    f.setCoefficients (type, cutoff, 1.0f, drive, (float) rate);
                    uint32_t rng = xorshiftSeed;
                    const int loud = (int) rate / 4, total = loud + (int) rate / 2;
                    float tail = 0.0f;
                    for (int i = 0; i < total; ++i)
                    {
                        const float x = i < loud ? 2.0f * xorshiftBipolar (rng) : 0.0f;
                        for (int c = 0; c < 2; ++c)
                        {
                            const float y = f.process (c, x);
                            ASSERT_TRUE (std::isfinite (y)) << rate << " type " << type << " cutoff " << cutoff;
                            ASSERT_LT (std::abs (y), 200.0f) << rate << " type " << type << " cutoff " << cutoff;
                            if (i >= total - 100)
                                tail = std::max (tail, std::abs (y));
                        }
                    }
                    if (type <= VoiceFilter::svfNotch || type == VoiceFilter::formant)
                        EXPECT_LT (tail, cutoff < 5.0f ? 1.0f : 1e-2f) << rate << " type " << type << " cutoff " << cutoff;
                }
}

TEST (VoiceFilter, ResetRestoresTheFreshState)
{
    for (int type : { (int) VoiceFilter::svfBandPass, (int) VoiceFilter::ladder24, (int) VoiceFilter::comb, (int) VoiceFilter::formant })
    {
        auto fresh = preparedFilter (48000.0);
        auto used = preparedFilter (48000.0);
        fresh.setCoefficients (type, 700.0f, 0.7f, 0.3f, 48000.0f);
        used.setCoefficients (type, 700.0f, 0.7f, 0.3f, 48000.0f);
        for (int i = 0; i < 777; ++i)
            for (int c = 0; c < 2; ++c)
                used.process (c, std::sin (0.01f * (float) i));
        used.reset();
        EXPECT_EQ (used.getCombLength(), fresh.getCombLength());
        for (int i = 0; i < 200; ++i)
            for (int c = 0; c < 2; ++c)
            {
                const float x = i == 0 ? 0.9f : 0.0f;
                ASSERT_EQ (used.process (c, x), fresh.process (c, x)) << "type " << type << " sample " << i;
            }
    }
}

TEST (VoiceFilter, CombNeverReadsOutsideItsBuffer)
{
    // Unprepared: nothing to delay with, the input passes.
    VoiceFilter f;
    f.setCoefficients (VoiceFilter::comb, 1000.0f, 1.0f, 0.0f, 48000.0f);
    EXPECT_EQ (f.process (0, 0.3f), 0.3f);
    EXPECT_EQ (f.process (1, -0.2f), -0.2f);

    // A long delay set at a high rate, then a prepare for a low rate before new coefficients.
    f.prepare (192000.0);
    f.setCoefficients (VoiceFilter::comb, 10.0f, 1.0f, 0.0f, 192000.0f);
    f.prepare (22050.0);
    EXPECT_LE (f.getCombDelay(), (float) (f.getCombLength() - 3));
    for (int i = 0; i < 5000; ++i)
        for (int c = 0; c < 2; ++c)
            ASSERT_TRUE (std::isfinite (f.process (c, i % 7 == 0 ? 1.0f : 0.0f)));
}

TEST (VoiceFilter, CombRingsAtItsCutoff)
{
    // The damping inside the loop delays the fed-back signal; the delay gives that back, so the
    // first resonance lands on the cutoff.
    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (float resonance : { 0.0f, 0.5f, 1.0f })
            for (float cutoff : { 200.0f, 1000.0f, 3000.0f, 6000.0f })
            {
                auto f = preparedFilter (rate);
                f.setCoefficients (VoiceFilter::comb, cutoff, resonance, 0.0f, (float) rate);
                std::vector<float> h ((size_t) (rate / 2));
                for (size_t i = 0; i < h.size(); ++i)
                {
                    h[i] = f.process (0, i == 0 ? 1e-3f : 0.0f);
                    f.process (1, 0.0f);
                }
                const double cents = resonance::cents (resonance::peakHz (h, cutoff, rate), cutoff);
                EXPECT_NEAR (cents, 0.0, 3.0) << cutoff << " Hz, resonance " << resonance << ", " << rate << " Hz";
                ::testing::Test::RecordProperty (std::to_string ((int) cutoff) + " Hz reso " + std::to_string (resonance) + " "
                                                     + std::to_string ((int) rate),
                                                 std::to_string (cents));
            }
}
