/*
 * Builds the factory wavetables. Most makers fill zeroed spectra, one per frame, with a
 * closed-form sine-phase amplitude per harmonic and pass them to wavetableFromSpectra. The sync
 * sweep instead writes raw samples through wavetableFromFrameSource. The makers share no state.
 */
#include "core/wavetable/FactoryWavetables.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace sv
{
namespace
{
constexpr double pi = juce::MathConstants<double>::pi;

Spectrum emptySpectrum()
{
    return Spectrum ((size_t) spectrumSize, std::complex<double> (0.0, 0.0));
}

// A partial in sine phase: amplitude m is the bin (0, -m).
std::complex<double> sinePhase (double amplitude)
{
    return { 0.0, -amplitude };
}
} // namespace

Spectrum sawSpectrum()
{
    auto s = emptySpectrum();
    for (int h = 1; h <= Wavetable::maxHarmonic; ++h)
        s[(size_t) h] = sinePhase ((h % 2 == 1 ? 1.0 : -1.0) * (2.0 / pi) / h);
    return s;
}

std::shared_ptr<Wavetable> makeBasicShapesTable()
{
    auto sine = emptySpectrum();
    sine[1] = sinePhase (1.0);

    auto triangle = emptySpectrum();
    for (int h = 1; h < Wavetable::maxHarmonic; h += 2)
    {
        // Signs run +, -, + for h = 1, 3, 5, so harmonic 3 gets -8/(9 pi^2), about -0.090.
        const double sign = ((h - 1) / 2) % 2 == 0 ? 1.0 : -1.0;
        triangle[(size_t) h] = sinePhase (sign * (8.0 / (pi * pi)) / ((double) h * h));
    }

    auto square = emptySpectrum();
    for (int h = 1; h < Wavetable::maxHarmonic; h += 2)
        square[(size_t) h] = sinePhase ((4.0 / pi) / h);

    return wavetableFromSpectra ("Basic Shapes", { sine, triangle, sawSpectrum(), square });
}

std::shared_ptr<Wavetable> makeHarmonicSweepTable()
{
    std::vector<Spectrum> spectra;
    for (int i = 0; i < 32; ++i)
    {
        // b rises geometrically from 1 at frame 0 (a pure sine) to 1024 at frame 31. Harmonics up
        // to b play at 1/j, and the next one fades in by b's fraction: frame 10 has b about 9.36,
        // so harmonic 10 gets 0.36 of its weight.
        const double b = std::exp (std::log (1024.0) * i / 31.0);
        auto s = emptySpectrum();
        for (int j = 1; j <= Wavetable::maxHarmonic; ++j)
            s[(size_t) j] = sinePhase (std::clamp (b - j + 1.0, 0.0, 1.0) / j);
        spectra.push_back (std::move (s));
    }
    return wavetableFromSpectra ("Harmonic Sweep", spectra);
}

std::shared_ptr<Wavetable> makePulseWidthTable()
{
    std::vector<Spectrum> spectra;
    for (int i = 0; i < 64; ++i)
    {
        const double d = 0.5 - 0.48 * i / 63.0;
        auto s = emptySpectrum();
        for (int j = 1; j <= Wavetable::maxHarmonic; ++j)
        {
            // At d = 0.5, harmonic 1 is about (0, -2/pi), a sine of amplitude 2/pi, and every even
            // harmonic is zero.
            const double c = 2.0 * std::sin (pi * j * d) / (pi * j);
            s[(size_t) j] = { c * std::cos (-pi * j * d), c * std::sin (-pi * j * d) };
        }
        spectra.push_back (std::move (s));
    }
    return wavetableFromSpectra ("Pulse Width", spectra);
}

std::shared_ptr<Wavetable> makeVowelTable()
{
    static constexpr double formants[5][3] = {
        { 730.0, 1090.0, 2440.0 }, { 530.0, 1840.0, 2480.0 }, { 270.0, 2290.0, 3010.0 },
        { 570.0, 840.0, 2410.0 },  { 300.0, 870.0, 2240.0 },
    };
    std::vector<Spectrum> spectra;
    for (const auto& row : formants)
    {
        auto s = emptySpectrum();
        for (int i = 1; i <= Wavetable::maxHarmonic; ++i)
        {
            const double f = 110.0 * i;
            // Harmonic i is taken as 110 i Hz, and the row's three formants add peaks 1 / (1 +
            // d^2) weighted 1, 0.5 and 0.3. Harmonic 7 (770 Hz) in the first row gets about 0.835
            // from its 730 Hz formant.
            const double d1 = (f - row[0]) / 90.0, d2 = (f - row[1]) / 110.0, d3 = (f - row[2]) / 160.0;
            const double a = 1.0 / (1.0 + d1 * d1) + 0.5 / (1.0 + d2 * d2) + 0.3 / (1.0 + d3 * d3);
            s[(size_t) i] = sinePhase (a / std::sqrt ((double) i));
        }
        spectra.push_back (std::move (s));
    }
    return wavetableFromSpectra ("Vowels", spectra);
}

std::shared_ptr<Wavetable> makeSyncSweepTable()
{
    constexpr int length = 32768;
    return wavetableFromFrameSource (
        "Sync Sweep", 64, [] (int) { return (size_t) length; },
        [] (int i, float* frame)
        {
            const double r = 1.0 + 7.0 * i / 63.0;
            for (int n = 0; n < length; ++n)
            {
                // Each frame runs r saw cycles and restarts at the frame's end, so the last cycle
                // is cut short unless r is whole; frame 9 has r = 2.
                const double x = r * n / (double) length;
                frame[n] = (float) (2.0 * (x - std::floor (x)) - 1.0);
            }
        });
}
} // namespace sv
