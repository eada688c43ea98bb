#include "core/wavetable/Wavetable.h"
#include "core/wavetable/Fft.h"

#include <algorithm>
#include <cmath>

namespace sv
{
std::shared_ptr<Wavetable> wavetableFromSpectra (std::string name, const std::vector<Spectrum>& spectra)
{
    auto table = std::make_shared<Wavetable>();
    table->name = std::move (name);
    table->frameCount = (int) spectra.size();
    table->data.assign ((size_t) table->frameCount * Wavetable::frameStride, 0.0f);

    constexpr int size = Wavetable::frameSize;
    std::vector<std::complex<double>> buffer ((size_t) size);

    for (int f = 0; f < table->frameCount; ++f)
    {
        const auto& spectrum = spectra[(size_t) f];
        for (int k = 0; k < Wavetable::numLevels; ++k)
        {
            const int available = (int) spectrum.size() - 1;
            const int n = std::min (available, Wavetable::maxHarmonic >> k);
            std::fill (buffer.begin(), buffer.end(), std::complex<double> (0.0, 0.0));
            for (int h = 1; h <= n && h < size / 2; ++h)
            {
                const auto x = spectrum[(size_t) h];
                buffer[(size_t) h] = x * (0.5 * size);
                buffer[(size_t) (size - h)] = std::conj (x) * (0.5 * size);
            }
            if (n == Wavetable::maxHarmonic)
                buffer[(size_t) (size / 2)] += std::complex<double> (spectrum[(size_t) (size / 2)].real() * size, 0.0);

            fft (buffer, true);
            float* level = table->data.data() + (size_t) f * Wavetable::frameStride + (size_t) k * Wavetable::levelStride;
            for (int s = 0; s < size; ++s)
                level[s] = (float) buffer[(size_t) s].real();
            level[size] = level[0];
        }
    }

    float peak = 0.0f;
    for (int f = 0; f < table->frameCount; ++f)
    {
        const float* level0 = table->level (f, 0);
        for (int s = 0; s < size; ++s)
            peak = std::max (peak, std::abs (level0[s]));
    }
    if (peak > 0.0f)
        for (auto& x : table->data)
            x /= peak;

    return table;
}

std::shared_ptr<Wavetable> wavetableFromFrames (std::string name, const std::vector<std::vector<float>>& frames)
{
    std::vector<Spectrum> spectra;
    spectra.reserve (frames.size());
    std::vector<std::complex<double>> buffer;

    for (const auto& frame : frames)
    {
        Spectrum spectrum ((size_t) spectrumSize, std::complex<double> (0.0, 0.0));
        const size_t n = frame.size();
        const bool powerOfTwo = n >= 4 && (n & (n - 1)) == 0;
        if (powerOfTwo)
        {
            buffer.assign (n, std::complex<double> (0.0, 0.0));
            for (size_t i = 0; i < n; ++i)
                buffer[i] = std::complex<double> ((double) frame[i], 0.0);
            fft (buffer, false);
            const size_t top = std::min (n / 2 - 1, (size_t) Wavetable::maxHarmonic);
            const double scale = 2.0 / (double) n;
            for (size_t h = 1; h <= top; ++h)
                spectrum[h] = buffer[h] * scale;
        }
        spectra.push_back (std::move (spectrum));
    }

    return wavetableFromSpectra (std::move (name), spectra);
}
} // namespace sv
