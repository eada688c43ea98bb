#include "core/resampling/AnalysisDownsampler.h"

#include "core/resampling/WindowedSinc.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

int AnalysisDownsampler::factorFor (double sampleRate, double maxRate)
{
    if (! (sampleRate > maxRate) || ! (maxRate > 0.0))
        return 1;
    return (int) std::min (std::ceil (sampleRate / maxRate), 1.0e6);
}

AnalysisDownsampler::AnalysisDownsampler (int factorToUse)
    : factor (std::max (factorToUse, 1)), half (8 * factor)
{
    // Blackman-windowed sinc with its cutoff at 0.45 of the new rate.
    taps.resize ((size_t) (2 * half + 1));
    designLowPass ({ 2 * half + 1, 0.45 / factor, SincWindow::blackman() }, taps.data());
}

float AnalysisDownsampler::output (long long centre) const
{
    // Inputs outside what was pushed count as silence.
    const long long from = std::max (centre - half, first);
    const long long to = std::min (centre + half, received - 1);
    if (to < from)
        return 0.0f;
    const float* h = taps.data() + (from - (centre - half));
    const float* x = history.data() + (from - first);
    const int n = (int) (to - from + 1);

    // Four running sums in a fixed order: fast, and the same result however the audio arrived.
    float s0 = 0.0f, s1 = 0.0f, s2 = 0.0f, s3 = 0.0f;
    int k = 0;
    for (; k + 4 <= n; k += 4)
    {
        s0 += h[k] * x[k];
        s1 += h[k + 1] * x[k + 1];
        s2 += h[k + 2] * x[k + 2];
        s3 += h[k + 3] * x[k + 3];
    }
    for (; k < n; ++k)
        s0 += h[k] * x[k];
    const float sum = (s0 + s1) + (s2 + s3);
    if (std::isfinite (sum))
        return sum;

    // Samples near the float limit: the same sum in double, held inside the float range.
    double wide = 0.0;
    for (k = 0; k < n; ++k)
        wide += (double) h[k] * x[k];
    return (float) std::clamp (wide, (double) -FLT_MAX, (double) FLT_MAX);
}

void AnalysisDownsampler::push (const float* x, int count, std::vector<float>& out)
{
    history.insert (history.end(), x, x + std::max (count, 0));
    received += std::max (count, 0);
    while (next * factor + half < received)
    {
        out.push_back (output (next * factor));
        ++next;
    }
    // Keep only what later outputs still reach.
    const long long keepFrom = next * factor - half;
    if (keepFrom - first > (long long) history.size() / 2 && keepFrom > first)
    {
        history.erase (history.begin(), history.begin() + (keepFrom - first));
        first = keepFrom;
    }
}

void AnalysisDownsampler::finish (std::vector<float>& out)
{
    while (next * factor < received)
    {
        out.push_back (output (next * factor));
        ++next;
    }
}

std::vector<float> AnalysisDownsampler::reduce (const std::vector<float>& x, int factor)
{
    AnalysisDownsampler reducer (factor);
    std::vector<float> out;
    out.reserve (x.size() / (size_t) std::max (factor, 1) + 1);
    // In pieces, so the reducer never holds more than a piece of the input besides the caller's.
    constexpr size_t piece = 65536;
    for (size_t start = 0; start < x.size(); start += piece)
        reducer.push (x.data() + start, (int) std::min (piece, x.size() - start), out);
    reducer.finish (out);
    return out;
}
