#include "core/dsp/XorShift.h"
#include "core/wavetable/Fft.h"
#include "core/wavetable/Wavetable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using LevelComplex = std::complex<double>;

// The levels as the tables were always made: each level's bins added as complex products onto a
// cleared buffer, the second level of a pair on the imaginary axis, a plain transform, then the
// real and imaginary parts rounded to float.
std::vector<float> plainLevels (const sv::Spectrum& spectrum, double gain)
{
    constexpr int size = sv::Wavetable::frameSize;
    std::vector<float> out ((size_t) sv::Wavetable::frameStride);
    std::vector<LevelComplex> buffer ((size_t) size);
    auto addLevelSpectrum = [&] (int k, LevelComplex axis)
    {
        const int available = (int) spectrum.size() - 1;
        const int n = std::min (available, sv::Wavetable::maxHarmonic >> k);
        for (int h = 1; h <= n && h < size / 2; ++h)
        {
            const auto x = spectrum[(size_t) h];
            buffer[(size_t) h] += axis * (x * (0.5 * size * gain));
            buffer[(size_t) (size - h)] += axis * (std::conj (x) * (0.5 * size * gain));
        }
        if (n == sv::Wavetable::maxHarmonic)
            buffer[(size_t) (size / 2)] += axis * LevelComplex (spectrum[(size_t) (size / 2)].real() * size * gain, 0.0);
    };
    for (int k = 0; k < sv::Wavetable::numLevels; k += 2)
    {
        const bool pair = k + 1 < sv::Wavetable::numLevels;
        std::fill (buffer.begin(), buffer.end(), LevelComplex());
        addLevelSpectrum (k, { 1.0, 0.0 });
        if (pair)
            addLevelSpectrum (k + 1, { 0.0, 1.0 });
        fft (buffer, true);
        float* first = out.data() + (size_t) k * sv::Wavetable::levelStride;
        for (int s = 0; s < size; ++s)
            first[s] = (float) buffer[(size_t) s].real();
        first[size] = first[0];
        if (pair)
        {
            float* second = first + sv::Wavetable::levelStride;
            for (int s = 0; s < size; ++s)
                second[s] = (float) buffer[(size_t) s].imag();
            second[size] = second[0];
        }
    }
    return out;
}
} // namespace

// The levels are the bits they always were, for spectra of every kind a table is made from:
// full and short ones, sparse ones with exact zeros of both signs, one harmonic alone, the top
// harmonic set, and one loud enough to need its gain.
TEST (LevelsFromSpectrum, GivesTheLevelsOfThePlainComplexSumsBitForBit)
{
    struct Case
    {
        std::string what;
        sv::Spectrum spectrum;
        double gain;
    };
    std::vector<Case> cases;
    uint32_t seed = 4242u;
    auto randomSpectrum = [&seed] (size_t bins, double scale)
    {
        sv::Spectrum s (bins);
        for (size_t h = 1; h < bins; ++h)
        {
            const double re = xorshiftBipolar (seed) * scale / (double) h;
            s[h] = { re, xorshiftBipolar (seed) * scale / (double) h };
        }
        return s;
    };
    cases.push_back ({ "full", randomSpectrum ((size_t) sv::spectrumSize, 1.0), 1.0 });
    cases.push_back ({ "short (300 bins)", randomSpectrum (300, 1.0), 1.0 });
    auto sparse = randomSpectrum ((size_t) sv::spectrumSize, 1.0);
    for (size_t h = 1; h < sparse.size(); ++h)
    {
        if (h % 3 == 0)
            sparse[h] = { 0.0, -0.0 };
        else if (h % 5 == 0)
            sparse[h] = { -0.0, sparse[h].imag() };
        else if (h % 7 == 0)
            sparse[h] = { sparse[h].real(), 0.0 };
    }
    cases.push_back ({ "sparse with signed zeros", sparse, 1.0 });
    sv::Spectrum one ((size_t) sv::spectrumSize);
    one[1] = { 0.0, -1.0 };
    cases.push_back ({ "one sine", one, 1.0 });
    auto top = randomSpectrum ((size_t) sv::spectrumSize, 1.0);
    top[(size_t) sv::Wavetable::maxHarmonic] = { 0.375, 0.25 };
    cases.push_back ({ "top harmonic set", top, 1.0 });
    auto loud = randomSpectrum ((size_t) sv::spectrumSize, 1.0e36);
    cases.push_back ({ "loud", loud, sv::loudFrameGain (loud) });
    ASSERT_LT (cases.back().gain, 1.0);

    std::vector<LevelComplex> buffer;
    for (const auto& c : cases)
    {
        std::vector<float> levels ((size_t) sv::Wavetable::frameStride);
        sv::levelsFromSpectrum (c.spectrum, c.gain, levels.data(), buffer);
        const auto expected = plainLevels (c.spectrum, c.gain);
        size_t differing = 0;
        for (size_t i = 0; i < levels.size(); ++i)
            differing += std::memcmp (&levels[i], &expected[i], sizeof (float)) != 0;
        EXPECT_EQ (differing, 0u) << c.what;
    }
}
