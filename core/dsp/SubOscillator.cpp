#include "core/dsp/SubOscillator.h"
#include "core/dsp/Oscillator.h"
#include "core/wavetable/Fft.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace
{
// Polynomial band-limited step correction around a discontinuity at phase 0.
inline float blep (float x, float dt) noexcept
{
    if (x < dt)
    {
        const float y = x / dt;
        return 2.0f * y - y * y - 1.0f;
    }
    if (x > 1.0f - dt)
    {
        const float y = (x - 1.0f) / dt;
        return y * y + 2.0f * y + 1.0f;
    }
    return 0.0f;
}
// Above this many cycles per sample (fewer than 100 harmonics below Nyquist: about MIDI 59 at
// 48 kHz) the two-sample step correction leaves too much of the saw's and square's folded tail;
// the sub then reads band-limited cycles, a level per octave as the oscillators do.
constexpr double tableIncrement = 1.0 / 200.0;

constexpr int tableSize = 2048;
constexpr int tableLevels = 11;

// Saw (2t - 1) and square (+1 then -1) as levels of harmonics 1 .. min(1024 >> k, 1023), each
// with a wrap sample. Made once when the program starts.
struct SubTables
{
    std::vector<float> saw, square;

    SubTables()
        : saw ((size_t) tableLevels * (tableSize + 1)), square ((size_t) tableLevels * (tableSize + 1))
    {
        constexpr double pi = juce::MathConstants<double>::pi;
        std::vector<std::complex<double>> bins;
        for (int k = 0; k < tableLevels; ++k)
            for (int shape = 0; shape < 2; ++shape)
            {
                bins.assign ((size_t) tableSize, {});
                const int top = std::min (1024 >> k, tableSize / 2 - 1);
                for (int h = 1; h <= top; ++h)
                {
                    // A sine of amplitude m is the bin (0, -m): the saw's are -2 / (pi h), the
                    // square's 4 / (pi h) on the odd harmonics.
                    double sine = shape == 0 ? -2.0 / (pi * h) : (h % 2 == 1 ? 4.0 / (pi * h) : 0.0);
                    bins[(size_t) h] = std::complex<double> (0.0, -sine) * (0.5 * tableSize);
                    bins[(size_t) (tableSize - h)] = std::conj (bins[(size_t) h]);
                }
                fft (bins, true);
                float* out = (shape == 0 ? saw : square).data() + (size_t) k * (tableSize + 1);
                for (int i = 0; i < tableSize; ++i)
                    out[i] = (float) bins[(size_t) i].real();
                out[tableSize] = out[0];
            }
    }

    const float* level (bool isSaw, int k) const noexcept
    {
        return (isSaw ? saw : square).data() + (size_t) k * (tableSize + 1);
    }
};

const SubTables subTables;

// Adds wave (phase) to both sides at their gains, keeps it alone in mono, and advances the phase,
// wrapped to [0, 1), sample by sample: every shape is played through this one loop.
template <typename Wave>
inline void renderSubWave (double& phase, double dtd, float gL, float gR, float* left, float* right, float* mono, int n,
                           Wave wave) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        const float w = wave (phase);
        left[i] += gL * w;
        right[i] += gR * w;
        mono[i] = w;

        phase += dtd;
        if (phase >= 1.0)
            phase -= std::floor (phase);
    }
}

void renderSubFromTable (double& phase, const float* table, double dtd, float gL, float gR, float* left, float* right,
                         float* mono, int n) noexcept
{
    renderSubWave (phase, dtd, gL, gR, left, right, mono, n,
                   [table] (double p) noexcept
                   {
                       const double x = p * tableSize;
                       const int j = std::min ((int) x, tableSize - 1);
                       const float t = (float) (x - j);
                       return table[j] + t * (table[j + 1] - table[j]);
                   });
}
} // namespace

void renderSub (double& phase, SubShape shape, float frequency, float level, float pan, float sampleRate,
                float* left, float* right, float* mono, int n)
{
    const float angle = (pan + 1.0f) * juce::MathConstants<float>::pi / 4.0f;
    const float gL = std::cos (angle) * level * std::sqrt (2.0f);
    const float gR = std::sin (angle) * level * std::sqrt (2.0f);
    const double dtd = std::min ((double) frequency / (double) sampleRate, 0.45);
    const float dt = (float) dtd;

    if (dtd > tableIncrement && (shape == SubShape::saw || shape == SubShape::square))
    {
        renderSubFromTable (phase, subTables.level (shape == SubShape::saw, mipLevelForIncrement (dtd)), dtd, gL, gR,
                            left, right, mono, n);
        return;
    }

    renderSubWave (phase, dtd, gL, gR, left, right, mono, n,
                   [shape, dt] (double p) noexcept
                   {
                       const float t = (float) p;
                       switch (shape)
                       {
                           case SubShape::triangle:
                               return t < 0.5f ? 4.0f * t - 1.0f : 3.0f - 4.0f * t;
                           case SubShape::saw:
                               return 2.0f * t - 1.0f - blep (t, dt);
                           case SubShape::square:
                           {
                               float t2 = t + 0.5f;
                               if (t2 >= 1.0f)
                                   t2 -= 1.0f;
                               return (t < 0.5f ? 1.0f : -1.0f) + blep (t, dt) - blep (t2, dt);
                           }
                           default:
                               return std::sin (juce::MathConstants<float>::twoPi * t);
                       }
                   });
}
