#pragma once

#include <complex>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sv
{
// A playable wavetable: frameCount single-cycle frames, each stored as eleven band-limited levels
// of 2048 samples plus one wrap sample (equal to sample 0), so linear interpolation at sample 2047
// reads sample 2048 without a wrap test. Level k holds harmonics 1..min(1024 >> k, available);
// no DC. Immutable once built and shared by owner pointers; the whole table is scaled so the
// largest absolute level-0 sample over all frames is 1.
struct Wavetable
{
    static constexpr int frameSize = 2048;
    static constexpr int levelStride = frameSize + 1;
    static constexpr int numLevels = 11;
    static constexpr int frameStride = numLevels * levelStride;   // 22539
    static constexpr int maxHarmonic = 1024;

    std::string name;
    int frameCount = 0;
    std::vector<float> data;   // frame f, level k, sample s at f * frameStride + k * levelStride + s

    const float* level (int frame, int levelIndex) const noexcept
    {
        return data.data() + (size_t) frame * frameStride + (size_t) levelIndex * levelStride;
    }
};

// One frame's spectrum: 1025 bins (0..1024), bin 0 ignored, bin 1024 uses its real part only.
using Spectrum = std::vector<std::complex<double>>;
constexpr int spectrumSize = Wavetable::maxHarmonic + 1;

// One frame's eleven levels (frameStride samples) from its spectrum, every sample multiplied by
// gain, not yet normalised. buffer is working space of any size.
void levelsFromSpectrum (const Spectrum& spectrum, double gain, float* out, std::vector<std::complex<double>>& buffer);

// The power of two that keeps a frame this loud from overflowing float in its levels (1 for
// every frame of ordinary loudness).
double loudFrameGain (const Spectrum& spectrum) noexcept;

// The spectrum of one time-domain frame of n samples (a power of two of at least 4; any other
// length gives silence) as the table builders read it. buffer is working space.
Spectrum spectrumOfFrame (const float* samples, size_t n, std::vector<std::complex<double>>& buffer);

// One frame per spectrum.
std::shared_ptr<Wavetable> wavetableFromSpectra (std::string name, const std::vector<Spectrum>& spectra);

// One frame per time-domain frame; each frame has any power-of-two length of at least 4 samples
// (shorter frames give silent frames). A 2048-sample frame keeps harmonics 1..1023.
std::shared_ptr<Wavetable> wavetableFromFrames (std::string name, const std::vector<std::vector<float>>& frames);

// The same with the frames made on demand: frame i has lengthOf (i) samples, written by
// fill (i, out). A table of many long frames then never holds them all at once.
std::shared_ptr<Wavetable> wavetableFromFrameSource (std::string name, int count,
                                                     const std::function<size_t (int)>& lengthOf,
                                                     const std::function<void (int, float*)>& fill);
} // namespace sv
