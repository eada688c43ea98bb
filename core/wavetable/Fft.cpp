#include "core/wavetable/Fft.h"

#include <juce_core/juce_core.h>

#include <cmath>
#include <utility>

void fft (std::vector<std::complex<double>>& data, bool inverse)
{
    const size_t n = data.size();
    if (n < 2)
        return;

    for (size_t i = 1, j = 0; i < n; ++i)
    {
        size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap (data[i], data[j]);
    }

    for (size_t len = 2; len <= n; len <<= 1)
    {
        const double angle = (inverse ? 2.0 : -2.0) * juce::MathConstants<double>::pi / (double) len;
        const std::complex<double> wlen (std::cos (angle), std::sin (angle));
        const size_t half = len / 2;
        for (size_t start = 0; start < n; start += len)
        {
            std::complex<double> w (1.0, 0.0);
            for (size_t j = start; j < start + half; ++j)
            {
                const auto u = data[j];
                const auto t = w * data[j + half];
                data[j] = u + t;
                data[j + half] = u - t;
                w *= wlen;
            }
        }
    }

    if (inverse)
    {
        const double scale = 1.0 / (double) n;
        for (auto& x : data)
            x *= scale;
    }
}
