#include "core/wavetable/Fft.h"

#include <juce_core/juce_core.h>

#include <algorithm>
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

    // The complex products are written out in real arithmetic (the same products and sums the
    // complex type forms, so the results are the same) without its checks for infinities, and
    // the twiddle factors of a stage are formed once by the same running product instead of
    // once per block. They are kept a run at a time on the stack: callers on the message thread
    // (the visualizer's spectrum) must not allocate per call.
    constexpr size_t twiddleRun = 256;
    double twiddles[2 * twiddleRun];   // re, im pairs for one run of a stage
    double* x = reinterpret_cast<double*> (data.data());   // re, im pairs
    for (size_t len = 2; len <= n; len <<= 1)
    {
        const double angle = (inverse ? 2.0 : -2.0) * juce::MathConstants<double>::pi / (double) len;
        const double stepRe = std::cos (angle), stepIm = std::sin (angle);
        const size_t half = len / 2;
        double wRe = 1.0, wIm = 0.0;
        for (size_t first = 0; first < half; first += twiddleRun)
        {
            const size_t count = std::min (twiddleRun, half - first);
            for (size_t j = 0; j < count; ++j)
            {
                twiddles[2 * j] = wRe;
                twiddles[2 * j + 1] = wIm;
                const double re = wRe * stepRe - wIm * stepIm;
                const double im = wRe * stepIm + wIm * stepRe;
                wRe = re;
                wIm = im;
            }
            for (size_t start = 0; start < n; start += len)
            {
                double* lower = x + 2 * (start + first);
                double* upper = x + 2 * (start + half + first);
                for (size_t j = 0; j < count; ++j)
                {
                    const double twRe = twiddles[2 * j], twIm = twiddles[2 * j + 1];
                    const double vRe = upper[2 * j], vIm = upper[2 * j + 1];
                    const double tRe = twRe * vRe - twIm * vIm;
                    const double tIm = twRe * vIm + twIm * vRe;
                    const double uRe = lower[2 * j], uIm = lower[2 * j + 1];
                    lower[2 * j] = uRe + tRe;
                    lower[2 * j + 1] = uIm + tIm;
                    upper[2 * j] = uRe - tRe;
                    upper[2 * j + 1] = uIm - tIm;
                }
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
