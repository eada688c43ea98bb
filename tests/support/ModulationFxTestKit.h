#pragma once

#include "core/wavetable/Fft.h"
#include "core/Parameters.h"
#include "core/effects/FxContext.h"

#include <array>
#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

// Helpers for driving one rack effect directly: an effect-parameter block with the table
// defaults, block-wise stereo processing and a few measurements.
namespace fxkit
{
struct Params
{
    std::array<float, 67> values {};
    FxContext ctx;

    explicit Params (float sampleRate)
    {
        const auto& table = parameterTable();
        for (int i = 0; i < 67; ++i)
            values[(size_t) i] = table[(size_t) (163 + i)].defaultValue;
        ctx.values = values.data();
        ctx.sampleRate = sampleRate;
    }

    Params& set (const char* id, float value)
    {
        values[(size_t) (parameterIndexOf (id) - 163)] = value;
        return *this;
    }
};

struct Stereo
{
    std::vector<float> left, right;
    explicit Stereo (size_t n = 0) : left (n, 0.0f), right (n, 0.0f) {}
};

// Runs the effect over the whole buffer in steps of `blockSizes` (cycled), in place.
template <typename Effect>
void run (Effect& fx, Stereo& io, const FxContext& ctx, std::vector<int> blockSizes = { 64 })
{
    size_t pos = 0, k = 0;
    while (pos < io.left.size())
    {
        const int n = (int) std::min<size_t> ((size_t) blockSizes[k++ % blockSizes.size()], io.left.size() - pos);
        fx.process (io.left.data() + pos, io.right.data() + pos, n, ctx);
        pos += (size_t) n;
    }
}

inline Stereo sine (size_t n, float sampleRate, double frequency, float amplitude)
{
    Stereo s (n);
    for (size_t i = 0; i < n; ++i)
        s.left[i] = s.right[i] = amplitude * (float) std::sin (2.0 * M_PI * frequency * (double) i / sampleRate);
    return s;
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

inline double rms (const std::vector<float>& x, size_t from, size_t to)
{
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += (double) x[i] * x[i];
    return std::sqrt (sum / (double) (to - from));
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
            const double w = 0.5 - 0.5 * std::cos (2.0 * M_PI * (double) i / (double) length);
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
} // namespace fxkit
