/*
 * Editor operations between a frame's samples and its harmonics, all going through fft.
 * harmonicsToFrame and morphFrames build conjugate-symmetric spectra, invert them and keep the
 * real part, while frameToHarmonics reads magnitudes from a forward transform. morphFrames
 * replaces the table's frames and then normalises it; smoothFrame filters one frame in place.
 */
#include "core/wavetable/FrameTools.h"
#include "core/wavetable/Fft.h"
#include "core/wavetable/WavetableFromAudio.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <complex>

namespace
{
constexpr int frameLength = UserTable::frameSize;
constexpr int maxHarmonic = frameLength / 2 - 1;   // 1023

std::vector<std::complex<double>> spectrumOf (const std::vector<float>& frame)
{
    std::vector<std::complex<double>> bins ((size_t) frameLength);
    for (size_t i = 0; i < std::min (frame.size(), bins.size()); ++i)
        bins[i] = frame[i];
    fft (bins, false);
    return bins;
}
} // namespace

std::vector<float> harmonicsToFrame (const std::vector<float>& magnitudes)
{
    std::vector<std::complex<double>> bins ((size_t) frameLength);
    const int count = std::min ((int) magnitudes.size(), maxHarmonic);
    for (int i = 1; i <= count; ++i)
    {
        const double m = magnitudes[(size_t) i - 1];
        // A sine of amplitude m is -i m/2 in bin i and +i m/2 in bin N - i, and the inverse
        // divides by N = 2048, hence the factor 1024.
        bins[(size_t) i] = { 0.0, -1024.0 * m };
        bins[(size_t) (frameLength - i)] = { 0.0, 1024.0 * m };
    }
    fft (bins, true);
    std::vector<float> frame ((size_t) frameLength);
    for (int n = 0; n < frameLength; ++n)
        frame[(size_t) n] = (float) bins[(size_t) n].real();
    return frame;
}

std::vector<float> frameToHarmonics (const std::vector<float>& frame, int count)
{
    std::vector<float> result ((size_t) std::max (count, 0), 0.0f);
    const auto bins = spectrumOf (frame);
    for (int i = 1; i <= std::min (count, maxHarmonic); ++i)
        result[(size_t) i - 1] = (float) (2.0 * std::abs (bins[(size_t) i]) / frameLength);
    return result;
}

void morphFrames (UserTable& table, int frames)
{
    if (table.frames.empty())
        return;
    const int count = std::clamp (frames, 2, UserTable::maxFrames);
    const auto a = spectrumOf (table.frames.front());
    const auto b = spectrumOf (table.frames.back());

    std::vector<std::vector<float>> result;
    result.reserve ((size_t) count);
    std::vector<std::complex<double>> bins ((size_t) frameLength);
    for (int k = 0; k < count; ++k)
    {
        // count is at least 2, so t runs exactly from 0 at the first frame to 1 at the last.
        const double t = (double) k / (count - 1);
        for (int h = 0; h < frameLength; ++h)
        {
            const double magnitude = (1.0 - t) * std::abs (a[(size_t) h]) + t * std::abs (b[(size_t) h]);
            const double pa = std::arg (a[(size_t) h]);
            double pb = std::arg (b[(size_t) h]);
            // Phases meet along the shorter arc: pa = 3.0 and pb = -3.0 make pb 3.28, so the
            // midpoint phase is 3.14 rather than 0.
            if (pb - pa > juce::MathConstants<double>::pi)
                pb -= juce::MathConstants<double>::twoPi;
            if (pa - pb > juce::MathConstants<double>::pi)
                pb += juce::MathConstants<double>::twoPi;
            bins[(size_t) h] = std::polar (magnitude, (1.0 - t) * pa + t * pb);
        }
        // Mirroring keeps the inverse real, while bins 0 and frameLength / 2 keep their own
        // interpolated values.
        for (int h = 1; h < frameLength / 2; ++h)
            bins[(size_t) (frameLength - h)] = std::conj (bins[(size_t) h]);
        fft (bins, true);
        std::vector<float> frame ((size_t) frameLength);
        for (int n = 0; n < frameLength; ++n)
            frame[(size_t) n] = (float) bins[(size_t) n].real();
        result.push_back (std::move (frame));
    }
    table.frames = std::move (result);
    normaliseTable (table);
}

void smoothFrame (std::vector<float>& frame, float amount)
{
    const int n = (int) frame.size();
    if (n == 0)
        return;
    // Amount 0 gives one pass and 0.5 gives four; an amount of -0.2 gives none.
    const int passes = 1 + (int) (6.0f * amount);
    std::vector<float> copy;
    for (int pass = 0; pass < passes; ++pass)
    {
        // Each pass reads an unchanged copy with circular wrap. The weights sum to 1, so DC is
        // kept and an alternating +1, -1 pattern becomes 0.
        copy = frame;
        for (int i = 0; i < n; ++i)
            frame[(size_t) i] = 0.25f * copy[(size_t) ((i + n - 1) % n)] + 0.5f * copy[(size_t) i] + 0.25f * copy[(size_t) ((i + 1) % n)];
    }
}
