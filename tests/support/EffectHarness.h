#pragma once

#include "core/ParameterChoices.h"
#include "core/Parameters.h"
#include "core/effects/FxContext.h"
#include "core/effects/FxRack.h"
#include "core/wavetable/Fft.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

// Driving the effects outside the engine, as the rack does: the effect parameter values of one
// step with a context around them, step-wise processing, test signals and measurements. The
// tests and the benchmarks share it.
namespace fxtest
{
// The rate the effect tests and benchmarks run at unless a case says otherwise.
constexpr float defaultRate = 48000.0f;

// Every effect's parameter block at the table's defaults (every effect off), with a context.
struct FxParams
{
    float values[ParamIndex::fxCount] {};
    int notes[8] {};
    FxContext ctx;

    explicit FxParams (float sampleRate = defaultRate)
    {
        const auto& table = parameterTable();
        for (int i = 0; i < ParamIndex::fxCount; ++i)
            values[i] = table[(size_t) (ParamIndex::fxFirst + i)].defaultValue;
        ctx.values = values;
        ctx.notes = notes;
        ctx.sampleRate = sampleRate;
    }

    FxParams& set (const char* id, float value)
    {
        values[parameterIndexOf (id) - ParamIndex::fxFirst] = value;
        return *this;
    }

    float get (const char* id) const { return values[parameterIndexOf (id) - ParamIndex::fxFirst]; }

    FxParams& switchOn (FxType type)
    {
        values[fxFirstParamOffset ((int) type)] = 1.0f;
        return *this;
    }

    FxParams& hold (std::initializer_list<int> held)
    {
        ctx.noteCount = 0;
        for (int n : held)
            notes[ctx.noteCount++] = n;
        return *this;
    }
};

struct Stereo
{
    std::vector<float> left, right;
    explicit Stereo (size_t n = 0) : left (n, 0.0f), right (n, 0.0f) {}
};

// Runs the buffers through the effect in steps whose lengths cycle through `steps` (each
// 1..effectStep), advancing the context's quarter-note position between steps as the engine does.
template <typename Effect>
void run (Effect& effect, FxContext& ctx, std::vector<float>& left, std::vector<float>& right,
          const std::vector<int>& steps = { effectStep })
{
    const int total = (int) left.size();
    size_t s = 0;
    for (int offset = 0; offset < total;)
    {
        const int n = std::min (steps[s++ % steps.size()], total - offset);
        effect.process (left.data() + offset, right.data() + offset, n, ctx);
        ctx.ppq += (double) ctx.tempo * n / 60.0 / ctx.sampleRate;
        offset += n;
    }
}

// The same over a stereo pair, leaving the caller's context as it was.
template <typename Effect>
void run (Effect& effect, Stereo& io, const FxContext& ctx, const std::vector<int>& steps = { effectStep })
{
    FxContext stepping = ctx;
    run (effect, stepping, io.left, io.right, steps);
}

// Runs the rack over whole buffers in steps of at most effectStep samples.
inline void runRack (FxRack& rack, std::vector<float>& left, std::vector<float>& right, const FxContext& ctx)
{
    const int n = (int) left.size();
    for (int offset = 0; offset < n; offset += effectStep)
        rack.process (left.data() + offset, right.data() + offset, std::min (effectStep, n - offset), ctx);
}

// Odd step lengths, as the rack sees at the end of render blocks of any size.
inline const std::vector<int>& oddSteps()
{
    static const std::vector<int> steps { 1, 7, 64, 33, 13, 64, 59, 2 };
    return steps;
}

// The rates the engine may run at.
inline const std::vector<float>& sampleRates()
{
    static const std::vector<float> rates { 22050.0f, 44100.0f, 48000.0f, 88200.0f, 96000.0f, 192000.0f };
    return rates;
}

// Deterministic white noise in [-amplitude, amplitude).
inline std::vector<float> testNoise (int n, float amplitude, uint32_t seed = 12345u)
{
    std::vector<float> out ((size_t) n);
    for (auto& x : out)
    {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        x = amplitude * ((float) (seed >> 8) / 8388608.0f - 1.0f);
    }
    return out;
}

inline std::vector<float> testSine (int n, double frequency, float sampleRate, float amplitude = 1.0f)
{
    std::vector<float> out ((size_t) n);
    for (int i = 0; i < n; ++i)
        out[(size_t) i] = amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / sampleRate);
    return out;
}

// A band-limited saw of peak about `amplitude`: every harmonic below the Nyquist frequency, none
// above.
inline std::vector<float> bandLimitedSaw (int n, double f0, double rate, double amplitude)
{
    std::vector<double> sum ((size_t) n, 0.0);
    for (int k = 1; k * f0 < rate / 2.0; ++k)
    {
        const double a = amplitude * 2.0 / juce::MathConstants<double>::pi / k * (k % 2 == 1 ? 1.0 : -1.0);
        const double w = juce::MathConstants<double>::twoPi * k * f0 / rate;
        for (int i = 0; i < n; ++i)
            sum[(size_t) i] += a * std::sin (w * i);
    }
    return std::vector<float> (sum.begin(), sum.end());
}

// The same sine on both channels.
inline Stereo sine (size_t n, float sampleRate, double frequency, float amplitude)
{
    Stereo s;
    s.left = testSine ((int) n, frequency, sampleRate, amplitude);
    s.right = s.left;
    return s;
}

inline double rms (const std::vector<float>& x, int from, int to)
{
    double sum = 0.0;
    for (int i = from; i < to; ++i)
        sum += (double) x[(size_t) i] * x[(size_t) i];
    return std::sqrt (sum / std::max (1, to - from));
}

inline double toDb (double gain) { return 20.0 * std::log10 (gain); }

inline float peak (const std::vector<float>& x)
{
    float p = 0.0f;
    for (float v : x)
        p = std::max (p, std::abs (v));
    return p;
}

inline bool allFinite (const std::vector<float>& x)
{
    for (float v : x)
        if (! std::isfinite (v))
            return false;
    return true;
}

// Amplitude of the component at `frequency` over samples [from, from + count).
inline double toneAmplitude (const std::vector<float>& x, int from, int count, double frequency, double sampleRate)
{
    double re = 0.0, im = 0.0;
    for (int i = 0; i < count; ++i)
    {
        const double w = juce::MathConstants<double>::twoPi * frequency * (from + i) / sampleRate;
        re += x[(size_t) (from + i)] * std::cos (w);
        im += x[(size_t) (from + i)] * std::sin (w);
    }
    return 2.0 * std::sqrt (re * re + im * im) / count;
}

// The stereo image of left/right from `from` on: their correlation, and the loss when summed to
// mono (the mean power of both channels over that of (L + R) / 2, in dB).
struct StereoImage
{
    double correlation, monoLossDb;
};

inline StereoImage stereoImage (const std::vector<float>& left, const std::vector<float>& right, size_t from)
{
    double lr = 0.0, ll = 0.0, rr = 0.0, mono = 0.0;
    for (size_t i = from; i < left.size(); ++i)
    {
        lr += (double) left[i] * right[i];
        ll += (double) left[i] * left[i];
        rr += (double) right[i] * right[i];
        const double m = 0.5 * ((double) left[i] + right[i]);
        mono += m * m;
    }
    return { lr / std::sqrt (ll * rr), 10.0 * std::log10 (0.5 * (ll + rr) / mono) };
}

// Centre of the magnitude in [from, to): the fractional position of an interpolated impulse.
inline double centroid (const std::vector<float>& x, int from, int to)
{
    double sum = 0.0, weighted = 0.0;
    for (int i = from; i < to; ++i)
    {
        sum += std::abs (x[(size_t) i]);
        weighted += std::abs (x[(size_t) i]) * i;
    }
    return sum > 0.0 ? weighted / sum : -1.0;
}

// Hann-windowed power spectrum of x[from, from + length) (a power of two), scaled so that
// amplitudeNear reads a sinusoid's amplitude.
struct PowerSpectrum
{
    std::vector<double> power;
    double binHz = 1.0;

    PowerSpectrum (const std::vector<float>& x, size_t from, size_t length, float sampleRate)
        : binHz (sampleRate / (double) length)
    {
        std::vector<std::complex<double>> data (length);
        double windowEnergy = 0.0;
        for (size_t i = 0; i < length; ++i)
        {
            const double w = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * (double) i / (double) length);
            data[i] = w * x[from + i];
            windowEnergy += w * w;
        }
        fft (data, false);
        power.resize (length / 2);
        for (size_t k = 0; k < power.size(); ++k)
            power[k] = std::norm (data[k]) / ((double) length * windowEnergy);
    }

    // Amplitude of the sinusoid near `frequency`: the energy of the window's main lobe.
    double amplitudeNear (double frequency) const
    {
        const int centre = (int) std::lround (frequency / binHz);
        double sum = 0.0;
        for (int k = std::max (0, centre - 4); k <= centre + 4 && k < (int) power.size(); ++k)
            sum += power[(size_t) k];
        return 2.0 * std::sqrt (sum);
    }
};
} // namespace fxtest
