#pragma once

#include "core/dsp/Oscillator.h"
#include "core/engine/SynthEngine.h"
#include "core/wavetable/Fft.h"
#include "core/wavetable/Wavetable.h"
#include "tests/support/EngineSetup.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <string>
#include <vector>

// How cleanly a warped oscillator plays a high note, as a listener's instruments see it: a note is
// rendered, its steady part windowed (Kaiser, beta 20: side lobes far below anything measured) and
// transformed; the strongest component away from the note's harmonics is the alias figure, in dB
// re the strongest harmonic. An offline reference builds the same warp from the full-band frame,
// one period at a time, and its harmonics below 10 kHz are compared with the rendered ones.
// Shared by the tests and tools/orblith-alias.
namespace warpalias
{
constexpr double pi = juce::MathConstants<double>::pi;

// One case: a warp (or the sub) and its amount, and the alias figure it must reach at MIDI 96.
struct Case
{
    std::string name;
    int mode = warpNone;      // warp of the heard oscillator; warpNone for a sub case
    float amount = 0.0f;
    float sourcePosition = 2.0f / 3.0f;   // the source oscillator's frame (Basic Shapes: 0 sine, 2/3 saw)
    int subShape = -1;        // SubShape choice for a sub case, else -1
    double target = 0.0;      // dB; NaN: measured only
};

inline const std::vector<Case>& cases()
{
    static const std::vector<Case> all {
        { "fm B sine 1", warpFmB, 1.0f, 0.0f, -1, -80.0 },
        { "fm sub sine 1", warpFmSub, 1.0f, 0.0f, -1, -80.0 },
        // A saw's flank sweeps the carrier far past any internal rate: shown, not held to a figure.
        { "fm B saw 1", warpFmB, 1.0f, 2.0f / 3.0f, -1, std::nan ("") },
        { "sync 0.9", warpSync, 0.9f, 2.0f / 3.0f, -1, -48.0 },
        { "pwm 1", warpPwm, 1.0f, 2.0f / 3.0f, -1, -48.0 },
        { "bend+ 1", warpBendPlus, 1.0f, 2.0f / 3.0f, -1, -48.0 },
        { "bend- 1", warpBendMinus, 1.0f, 2.0f / 3.0f, -1, -48.0 },
        { "asym 1", warpAsym, 1.0f, 2.0f / 3.0f, -1, -48.0 },
        { "rm B 1", warpRmB, 1.0f, 2.0f / 3.0f, -1, -48.0 },
        { "am B 1", warpAmB, 1.0f, 2.0f / 3.0f, -1, -48.0 },
        { "mirror 1", warpMirror, 1.0f, 2.0f / 3.0f, -1, -48.0 },
        { "fold 0.5", warpFold, 0.5f, 2.0f / 3.0f, -1, -35.0 },
        { "fold 1", warpFold, 1.0f, 2.0f / 3.0f, -1, -35.0 },
        { "quantize 0.9", warpQuantize, 0.9f, 2.0f / 3.0f, -1, -35.0 },
        { "sub saw", warpNone, 0.0f, 0.0f, 2, -48.0 },
        { "sub square", warpNone, 0.0f, 0.0f, 3, -48.0 },
    };
    return all;
}

// The engine set up for a case: osc C plays the saw of Basic Shapes alone (level 1, one voice, no
// random phase, filter off) warped by slot 1; osc B and the sub (a sine) run silent at the same
// pitch as sources (C reads their current step, so they stay in time). A sub case plays the sub
// alone at the note's pitch.
inline void configure (SynthEngine& engine, const Case& c)
{
    using enginetest::setParam;
    setParam (engine, "flt_on", 0.0f);
    setParam (engine, "env1_attack", 0.0f);
    setParam (engine, "env1_sustain", 1.0f);
    setParam (engine, "osc_a_on", 0.0f);
    for (const char* osc : { "osc_b_", "osc_c_" })
    {
        const std::string id (osc);
        setParam (engine, (id + "rand_phase").c_str(), 0.0f);
        setParam (engine, (id + "unison").c_str(), 1.0f);
    }
    if (c.subShape >= 0)
    {
        setParam (engine, "osc_b_on", 0.0f);
        setParam (engine, "osc_c_on", 0.0f);
        setParam (engine, "sub_on", 1.0f);
        setParam (engine, "sub_oct", 0.0f);
        setParam (engine, "sub_shape", (float) c.subShape);
        setParam (engine, "sub_level", 1.0f);
        return;
    }
    // The sub, silent, as a sine at the note's pitch for the modes that read it.
    setParam (engine, "sub_on", 1.0f);
    setParam (engine, "sub_oct", 0.0f);
    setParam (engine, "sub_shape", 0.0f);
    setParam (engine, "sub_level", 0.0f);
    setParam (engine, "osc_b_on", 1.0f);
    setParam (engine, "osc_b_level", 0.0f);
    setParam (engine, "osc_b_pos", c.sourcePosition);
    setParam (engine, "osc_c_on", 1.0f);
    setParam (engine, "osc_c_level", 1.0f);
    setParam (engine, "osc_c_pos", 2.0f / 3.0f);
    setParam (engine, "osc_c_warp1", (float) c.mode);
    setParam (engine, "osc_c_warp1_amt", c.amount);
}

inline double noteFrequency (int note) { return 440.0 * std::pow (2.0, (note - 69) / 12.0); }

constexpr int analysisLength = 32768;

// The left channel of a note from `skip` seconds on, analysisLength samples.
inline std::vector<float> renderNote (SynthEngine& engine, int note, double skip = 0.5)
{
    engine.noteOn (note, 1.0f);
    const int skipSamples = (int) (skip * engine.sampleRate);
    std::vector<float> out ((size_t) analysisLength);
    float left[256], right[256];
    for (int pos = 0; pos < skipSamples + analysisLength; pos += 256)
    {
        std::fill (left, left + 256, 0.0f);
        std::fill (right, right + 256, 0.0f);
        engine.render (left, right, 256);
        for (int i = 0; i < 256; ++i)
            if (pos + i >= skipSamples && pos + i < skipSamples + analysisLength)
                out[(size_t) (pos + i - skipSamples)] = left[i];
    }
    return out;
}

inline double besselI0 (double x)
{
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 200 && term > sum * 1e-18; ++k)
    {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
    }
    return sum;
}

// Magnitudes of the Kaiser-windowed spectrum, bins 0..N/2.
inline std::vector<double> spectrum (const std::vector<float>& x)
{
    const int n = (int) x.size();
    std::vector<std::complex<double>> data ((size_t) n);
    const double beta = 20.0, norm = besselI0 (beta);
    for (int i = 0; i < n; ++i)
    {
        const double r = 2.0 * i / (n - 1) - 1.0;
        data[(size_t) i] = x[(size_t) i] * besselI0 (beta * std::sqrt (std::max (0.0, 1.0 - r * r))) / norm;
    }
    fft (data, false);
    std::vector<double> mags ((size_t) n / 2 + 1);
    for (size_t k = 0; k < mags.size(); ++k)
        mags[k] = std::abs (data[k]);
    return mags;
}

struct Figures
{
    double aliasDb = 0.0;                 // strongest non-harmonic component re strongest harmonic
    std::vector<double> harmonics;        // harmonic h at [h - 1], re the strongest, linear
};

inline Figures analyse (const std::vector<float>& x, double f0, double sampleRate)
{
    const auto mags = spectrum (x);
    const double binsPerHz = (double) x.size() / sampleRate;
    const int lastBin = (int) mags.size() - 1;
    std::vector<bool> masked ((size_t) lastBin + 1, false);
    const int guard = 12;   // the window's main lobe is 6.4 bins either side
    for (int k = 0; k <= guard; ++k)
        masked[(size_t) k] = true;
    Figures f;
    double strongest = 0.0;
    for (int h = 1; h * f0 < 0.5 * sampleRate; ++h)
    {
        const int centre = (int) std::lround (h * f0 * binsPerHz);
        double peak = 0.0;
        for (int k = std::max (0, centre - guard); k <= std::min (lastBin, centre + guard); ++k)
        {
            masked[(size_t) k] = true;
            if (std::abs (k - centre) <= 3)
                peak = std::max (peak, mags[(size_t) k]);
        }
        f.harmonics.push_back (peak);
        strongest = std::max (strongest, peak);
    }
    double worst = 0.0;
    for (int k = 0; k <= lastBin; ++k)
        if (! masked[(size_t) k])
            worst = std::max (worst, mags[(size_t) k]);
    for (auto& h : f.harmonics)
        h /= std::max (strongest, 1e-30);
    f.aliasDb = 20.0 * std::log10 (std::max (worst, 1e-30) / std::max (strongest, 1e-30));
    return f;
}

// Linear read of a 2049-sample frame at phase p in [0, 1].
inline double readFrame (const float* frame, double p)
{
    const double x = std::clamp (p, 0.0, 1.0) * 2048.0;
    const int j = std::min ((int) x, 2047);
    const double t = x - j;
    return frame[j] + t * (frame[j + 1] - frame[j]);
}

// The ideal warped wave's harmonics (re the strongest, linear; harmonic h at [h - 1]) up to the
// output Nyquist: one period of the warp applied to the carrier's full-band frame, sampled finely
// and transformed. source: the source oscillator's frame as the engine plays it at this note.
inline std::vector<double> referenceHarmonics (const Case& c, const sv::Wavetable& carrierTable, float carrierPosition,
                                               const float* source, double f0, double sampleRate)
{
    constexpr int points = 1 << 16;
    const int frame = (int) std::lround (carrierPosition * (carrierTable.frameCount - 1));
    const float* full = carrierTable.level (frame, 0);
    const double a = c.amount;
    std::vector<std::complex<double>> data ((size_t) points);
    for (int m = 0; m < points; ++m)
    {
        const double t = (double) m / points;
        double value;
        if (c.subShape == 2)
            value = 2.0 * t - 1.0;
        else if (c.subShape == 3)
            value = t < 0.5 ? 1.0 : -1.0;
        else
        {
            const double src = source != nullptr ? readFrame (source, t) : 0.0;
            double p = t;
            switch (c.mode)
            {
                case warpSync: p = p * (1.0 + 7.0 * a); p -= std::floor (p); break;
                case warpBendPlus: case warpBendMinus:
                {
                    const double k = c.mode == warpBendPlus ? 6.0 * a : -0.86 * a;
                    p = p * (1.0 + k) / (1.0 + p * k);
                    break;
                }
                case warpPwm:
                {
                    const double w = 0.5 - 0.48 * a;
                    p = p < w ? 0.5 * p / w : 0.5 + 0.5 * (p - w) / (1.0 - w);
                    break;
                }
                case warpQuantize:
                {
                    const double steps = std::exp2 (1.0 + 10.0 * (1.0 - a));
                    p = std::floor (p * steps) / steps;
                    break;
                }
                case warpFmA: case warpFmB: case warpFmC: case warpFmSub: case warpFmNoise:
                    p = p + 2.0 * a * src;
                    p -= std::floor (p);
                    break;
                default: break;
            }
            value = readFrame (full, p);
            if (c.mode == warpMirror)
                value += a * (readFrame (full, p < 0.5 ? 2.0 * p : 2.0 - 2.0 * p) - value);
            switch (c.mode)
            {
                case warpFold: value = std::sin (0.5 * pi * (1.0 + 5.0 * a) * value); break;
                case warpAsym: value = value < 0.0 ? value * (1.0 - 0.9 * a) : value; break;
                case warpAmA: case warpAmB: case warpAmC: case warpAmSub:
                    value *= a * (0.5 + 0.5 * src) + 1.0 - a;
                    break;
                case warpRmA: case warpRmB: case warpRmC: case warpRmSub:
                    value *= a * src + 1.0 - a;
                    break;
                default: break;
            }
        }
        data[(size_t) m] = value;
    }
    fft (data, false);
    std::vector<double> harmonics;
    double strongest = 0.0;
    for (int h = 1; h * f0 < 0.5 * sampleRate; ++h)
    {
        harmonics.push_back (std::abs (data[(size_t) h]));
        strongest = std::max (strongest, harmonics.back());
    }
    for (auto& h : harmonics)
        h /= std::max (strongest, 1e-30);
    return harmonics;
}

struct Result
{
    double aliasDb = 0.0;
    double harmonicErrorDb = 0.0;   // largest |rendered - ideal| of the harmonics below 10 kHz
                                    // within 40 dB of the strongest
};

// Renders a case at a note on a freshly prepared engine and measures it against its reference.
inline Result measure (const Case& c, int note, double sampleRate = 48000.0)
{
    SynthEngine engine;
    engine.prepare (sampleRate);
    configure (engine, c);
    const double f0 = noteFrequency (note);
    const auto rendered = renderNote (engine, note);
    const Figures figures = analyse (rendered, f0, sampleRate);

    const float* source = nullptr;
    const sv::Wavetable* sourceTable = engine.getOscTable (1);
    if (sourceTable != nullptr)
    {
        const int frame = (int) std::lround (c.sourcePosition * (sourceTable->frameCount - 1));
        source = sourceTable->level (frame, mipLevelForIncrement (f0 / sampleRate));
    }
    // The sub's sine is sin (2 pi t) from its phase.
    std::vector<float> subSine (2049);
    for (size_t i = 0; i < subSine.size(); ++i)
        subSine[i] = (float) std::sin (2.0 * pi * (double) i / 2048.0);
    if (warpSourceOf (c.mode) == sourceSub)
        source = subSine.data();
    const auto reference = referenceHarmonics (c, *engine.getOscTable (2), 2.0f / 3.0f, source, f0, sampleRate);

    Result r;
    r.aliasDb = figures.aliasDb;
    for (size_t h = 0; h < reference.size() && h < figures.harmonics.size(); ++h)
        if ((double) (h + 1) * f0 < 10000.0 && reference[h] > 0.01)
        {
            const double error = 20.0 * std::log10 (std::max (figures.harmonics[h], 1e-30) / reference[h]);
            r.harmonicErrorDb = std::max (r.harmonicErrorDb, std::abs (error));
        }
    return r;
}
} // namespace warpalias
