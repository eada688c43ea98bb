#include "core/wavetable/Wavetable.h"
#include "core/wavetable/Fft.h"
#include "core/wavetable/LevelKernel.h"

#include <algorithm>
#include <cmath>

namespace sv
{
double loudFrameGain (const Spectrum& spectrum) noexcept
{
    // |re| + |im| bounds the magnitude from above: a frame of ordinary loudness is told at a
    // glance, without a square root per harmonic.
    double bound = 0.0;
    for (size_t h = 1; h < spectrum.size(); ++h)
        bound += std::abs (spectrum[h].real()) + std::abs (spectrum[h].imag());
    if (bound <= 1.0e30)
        return 1.0;

    double sum = 0.0;
    for (size_t h = 1; h < spectrum.size(); ++h)
        sum += std::abs (spectrum[h]);
    return sum > 1.0e30 && std::isfinite (sum) ? std::ldexp (1.0, -std::ilogb (sum)) : 1.0;
}

void levelsFromSpectrum (const Spectrum& spectrum, double gain, float* out, std::vector<std::complex<double>>& buffer)
{
    constexpr int size = Wavetable::frameSize;
    buffer.resize ((size_t) size);
    double* bins = reinterpret_cast<double*> (buffer.data());   // re, im pairs

    // The level's spectrum as an inverse transform sees it: each harmonic and its mirror image,
    // so that the samples come out real. Two levels share one transform: the second one's spectrum
    // rides on the imaginary axis and its samples come out as the imaginary parts.
    //
    // With a harmonic scaled to (p, q), the first level puts (p, q) at h and (p, -q) at size - h,
    // the second i (p, q) = (-q, p) and i (p, -q) = (q, p). Each bin is formed as the sum of those
    // parts onto zero, in this order, which rounds as adding the complex products one level after
    // the other onto a cleared buffer did (for finite spectra; only the sign of an exact zero could
    // differ, and no sum onto +0 ends at -0).
    //
    // The bins are written where the transform's bit reversal would move them, so it is skipped.
    const int available = (int) spectrum.size() - 1;
    const double scale = 0.5 * size * gain;
    const uint16_t* order = bitReversedOrder ((size_t) size);
    for (int k = 0; k < Wavetable::numLevels; k += 2)
    {
        const bool pair = k + 1 < Wavetable::numLevels;
        const int first = std::min (std::min (available, Wavetable::maxHarmonic >> k), size / 2 - 1);
        const int second = pair ? std::min (std::min (available, Wavetable::maxHarmonic >> (k + 1)), size / 2 - 1) : 0;
        std::fill (buffer.begin(), buffer.end(), std::complex<double> (0.0, 0.0));
        for (int h = 1; h <= first; ++h)
        {
            const double p = spectrum[(size_t) h].real() * scale, q = spectrum[(size_t) h].imag() * scale;
            double* at = bins + 2 * order[h];
            double* mirror = bins + 2 * order[size - h];
            if (h <= second)
            {
                at[0] = (0.0 + p) - q;
                at[1] = (0.0 + q) + p;
                mirror[0] = (0.0 + p) + q;
                mirror[1] = (0.0 - q) + p;
            }
            else
            {
                at[0] = 0.0 + p;
                at[1] = 0.0 + q;
                mirror[0] = 0.0 + p;
                mirror[1] = 0.0 - q;
            }
        }
        if (std::min (available, Wavetable::maxHarmonic >> k) == Wavetable::maxHarmonic)
            bins[2 * order[size / 2]] = 0.0 + spectrum[(size_t) (size / 2)].real() * size * gain;

        fftOfBitReversed (buffer, true);
        float* firstOut = out + (size_t) k * Wavetable::levelStride;
        float* secondOut = pair ? firstOut + Wavetable::levelStride : nullptr;
        levelkernel::splitToFloat (bins, firstOut, secondOut, (size_t) size);
        firstOut[size] = firstOut[0];
        if (pair)
            secondOut[size] = secondOut[0];
    }
}

std::shared_ptr<Wavetable> wavetableFromSpectra (std::string name, const std::vector<Spectrum>& spectra)
{
    auto table = std::make_shared<Wavetable>();
    table->name = std::move (name);
    table->frameCount = (int) spectra.size();
    table->data.resize ((size_t) table->frameCount * Wavetable::frameStride);

    constexpr int size = Wavetable::frameSize;
    std::vector<std::complex<double>> buffer ((size_t) size);

    // Frames may be as loud as float allows (a stored user table keeps any finite scale); their
    // band-limited levels could then overflow on the way back to float. Such a table is brought
    // down by a power of two first, which the normalisation below takes out again exactly.
    double gain = 1.0;
    for (const auto& spectrum : spectra)
        gain = std::min (gain, loudFrameGain (spectrum));

    for (int f = 0; f < table->frameCount; ++f)
        levelsFromSpectrum (spectra[(size_t) f], gain, table->data.data() + (size_t) f * Wavetable::frameStride, buffer);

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

Spectrum spectrumOfFrame (const float* samples, size_t n, std::vector<std::complex<double>>& buffer)
{
    Spectrum spectrum ((size_t) spectrumSize, std::complex<double> (0.0, 0.0));
    if (n < 4 || (n & (n - 1)) != 0)
        return spectrum;
    buffer.resize (n);
    if (const uint16_t* order = bitReversedOrder (n))
    {
        for (size_t s = 0; s < n; ++s)
            buffer[order[s]] = std::complex<double> ((double) samples[s], 0.0);
        fftOfBitReversed (buffer, false);
    }
    else
    {
        for (size_t s = 0; s < n; ++s)
            buffer[s] = std::complex<double> ((double) samples[s], 0.0);
        fft (buffer, false);
    }
    // The same separation as for a pair of frames, with nothing on the imaginary axis.
    const size_t top = std::min (n / 2 - 1, (size_t) Wavetable::maxHarmonic);
    const double scale = 2.0 / (double) n;
    for (size_t h = 1; h <= top; ++h)
        spectrum[h] = (buffer[h] + std::conj (buffer[n - h])) * 0.5 * scale;
    return spectrum;
}

std::shared_ptr<Wavetable> wavetableFromFrameSource (std::string name, int count,
                                                     const std::function<size_t (int)>& lengthOf,
                                                     const std::function<void (int, float*)>& fill)
{
    std::vector<Spectrum> spectra;
    spectra.reserve ((size_t) std::max (count, 0));
    std::vector<std::complex<double>> buffer;
    std::vector<float> samples[2];

    auto isUsable = [] (size_t n) { return n >= 4 && (n & (n - 1)) == 0; };
    auto spectrumFrom = [&buffer] (size_t n, bool second)
    {
        // Two real frames a and b went in as a + i b: A[h] = (X[h] + conj X[n - h]) / 2 and
        // B[h] = (X[h] - conj X[n - h]) / 2i.
        Spectrum spectrum ((size_t) spectrumSize, std::complex<double> (0.0, 0.0));
        const size_t top = std::min (n / 2 - 1, (size_t) Wavetable::maxHarmonic);
        const double scale = 2.0 / (double) n;
        for (size_t h = 1; h <= top; ++h)
        {
            const auto mirror = std::conj (buffer[n - h]);
            const auto value = second ? (buffer[h] - mirror) * std::complex<double> (0.0, -0.5) : (buffer[h] + mirror) * 0.5;
            spectrum[h] = value * scale;
        }
        return spectrum;
    };

    // Frames of one length are transformed two at a time: the second one on the imaginary axis.
    for (int i = 0; i < count; ++i)
    {
        const size_t n = lengthOf (i);
        if (! isUsable (n))
        {
            spectra.emplace_back ((size_t) spectrumSize, std::complex<double> (0.0, 0.0));
            continue;
        }
        const bool pair = i + 1 < count && lengthOf (i + 1) == n;
        for (int part = 0; part < (pair ? 2 : 1); ++part)
        {
            samples[part].resize (n);
            fill (i + part, samples[part].data());
        }
        buffer.resize (n);
        for (size_t s = 0; s < n; ++s)
            buffer[s] = std::complex<double> ((double) samples[0][s], pair ? (double) samples[1][s] : 0.0);
        fft (buffer, false);
        spectra.push_back (spectrumFrom (n, false));
        if (pair)
        {
            spectra.push_back (spectrumFrom (n, true));
            ++i;
        }
    }

    return wavetableFromSpectra (std::move (name), spectra);
}

std::shared_ptr<Wavetable> wavetableFromFrames (std::string name, const std::vector<std::vector<float>>& frames)
{
    return wavetableFromFrameSource (
        std::move (name), (int) frames.size(), [&] (int i) { return frames[(size_t) i].size(); },
        [&] (int i, float* out) { std::copy (frames[(size_t) i].begin(), frames[(size_t) i].end(), out); });
}
} // namespace sv
