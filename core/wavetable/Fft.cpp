#include "core/wavetable/Fft.h"
#include "core/wavetable/FftKernel.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace
{
// The twiddle factors of a stage of length len are w_0 = 1, w_(j+1) = w_j * step with
// step = e^(-+i 2 pi / len), formed by this running product in real arithmetic. Callers of every
// size get exactly these values, so the transform's results do not depend on whether a stage's
// factors come from the table below or are formed on the spot.
struct TwiddleRun
{
    double wRe = 1.0, wIm = 0.0, stepRe = 1.0, stepIm = 0.0;

    TwiddleRun (size_t len, bool inverse)
    {
        const double angle = (inverse ? 2.0 : -2.0) * juce::MathConstants<double>::pi / (double) len;
        stepRe = std::cos (angle);
        stepIm = std::sin (angle);
    }

    // The next count factors in the kernel's layout: real parts, each twice, then the imaginary
    // parts alike.
    void fill (double* out, size_t count) noexcept
    {
        for (size_t j = 0; j < count; ++j)
        {
            out[2 * j] = out[2 * j + 1] = wRe;
            out[2 * count + 2 * j] = out[2 * count + 2 * j + 1] = wIm;
            const double re = wRe * stepRe - wIm * stepIm;
            const double im = wRe * stepIm + wIm * stepRe;
            wRe = re;
            wIm = im;
        }
    }
};

// Every stage up to this length reads its factors from a table made once (128 KB a direction);
// longer ones form them a run at a time on the stack. The wavetables' transforms (2048 points)
// are all table.
constexpr size_t tabledLength = 4096;

constexpr int tabledBits = 12;
static_assert (tabledLength == (size_t) 1 << tabledBits);

struct TransformTables
{
    // Stage len's len / 2 factors take 2 len doubles from 4 (len / 2 - 1) on.
    std::vector<double> forward, inverse;
    // For every length 2^b up to tabledLength, the pairs i < j whose b bits are each other's in
    // reverse order: the swaps of the bit reversal, without a test per index (whose outcome no
    // branch predictor guesses). Those of length 2^b are swaps[swapStart[b]] up to swapStart[b + 1].
    std::vector<uint16_t> swaps;
    size_t swapStart[tabledBits + 2] {};
    // For every length 2^b up to tabledLength, every index with its b bits reversed, from
    // reversedStart[b] on.
    std::vector<uint16_t> reversed;
    size_t reversedStart[tabledBits + 1] {};

    TransformTables() : forward (4 * tabledLength), inverse (4 * tabledLength)
    {
        for (size_t len = 2; len <= tabledLength; len <<= 1)
        {
            TwiddleRun (len, false).fill (forward.data() + 4 * (len / 2 - 1), len / 2);
            TwiddleRun (len, true).fill (inverse.data() + 4 * (len / 2 - 1), len / 2);
        }
        for (int bits = 0; bits <= tabledBits; ++bits)
        {
            swapStart[bits] = swaps.size();
            reversedStart[bits] = reversed.size();
            for (size_t i = 0; i < ((size_t) 1 << bits); ++i)
            {
                size_t j = 0;
                for (int bit = 0; bit < bits; ++bit)
                    j |= ((i >> bit) & 1) << (bits - 1 - bit);
                reversed.push_back ((uint16_t) j);
                if (i < j)
                {
                    swaps.push_back ((uint16_t) i);
                    swaps.push_back ((uint16_t) j);
                }
            }
        }
        swapStart[tabledBits + 1] = swaps.size();
    }

    const double* stage (size_t len, bool isInverse) const noexcept
    {
        return (isInverse ? inverse : forward).data() + 4 * (len / 2 - 1);
    }
};

const TransformTables& transformTables()
{
    // Made on the first call, which the static tables built at start-up make: never on the audio
    // thread.
    static const TransformTables tables;
    return tables;
}

int bitsOf (size_t n)
{
    int bits = 0;
    while (((size_t) 1 << bits) < n)
        ++bits;
    return bits;
}
} // namespace

const uint16_t* bitReversedOrder (size_t n)
{
    if (n < 1 || n > tabledLength || (n & (n - 1)) != 0)
        return nullptr;
    const auto& tables = transformTables();
    return tables.reversed.data() + tables.reversedStart[bitsOf (n)];
}

void fft (std::vector<std::complex<double>>& data, bool inverse)
{
    const size_t n = data.size();
    if (n < 2)
        return;

    const auto& tables = transformTables();
    if (n <= tabledLength)
    {
        const int bits = bitsOf (n);
        const uint16_t* pair = tables.swaps.data() + tables.swapStart[bits];
        const uint16_t* end = tables.swaps.data() + tables.swapStart[bits + 1];
        for (; pair != end; pair += 2)
            std::swap (data[pair[0]], data[pair[1]]);
    }
    else
    {
        for (size_t i = 1, j = 0; i < n; ++i)
        {
            size_t bit = n >> 1;
            for (; (j & bit) != 0; bit >>= 1)
                j ^= bit;
            j ^= bit;
            if (i < j)
                std::swap (data[i], data[j]);
        }
    }
    fftOfBitReversed (data, inverse);
}

void fftOfBitReversed (std::vector<std::complex<double>>& data, bool inverse)
{
    const size_t n = data.size();
    if (n < 2)
        return;

    // The butterflies run in SIMD lanes (FftKernel), each lane forming the same products and sums
    // as the scalar butterfly. The inverse's division by n is applied by its last stage as it
    // stores, the same product as a pass of its own afterwards.
    const auto& tables = transformTables();
    double* x = reinterpret_cast<double*> (data.data());   // re, im pairs
    const double scale = 1.0 / (double) n;
    size_t len = 2;
    if (n >= 8 && n <= tabledLength)
        len <<= fftkernel::firstStages (x, n, tables.stage (2, inverse), tables.stage (4, inverse));
    for (; len <= n; len <<= 1)
    {
        const size_t half = len / 2;
        if (2 * len <= std::min (n, tabledLength))
        {
            // Two stages a pass: half the loads and stores.
            fftkernel::stagePair (x, n, half, tables.stage (len, inverse), tables.stage (2 * len, inverse),
                                  inverse && 2 * len == n ? scale : 1.0);
            len <<= 1;
            continue;
        }
        const double stageScale = inverse && len == n ? scale : 1.0;
        if (len <= tabledLength)
        {
            fftkernel::stage (x, n, half, 0, half, tables.stage (len, inverse), stageScale);
            continue;
        }
        // Kept a run at a time on the stack: callers on the message thread (the visualizer's
        // spectrum) must not allocate per call.
        constexpr size_t twiddleRun = 256;
        double twiddles[4 * twiddleRun];
        TwiddleRun run (len, inverse);
        for (size_t first = 0; first < half; first += twiddleRun)
        {
            const size_t count = std::min (twiddleRun, half - first);
            run.fill (twiddles, count);
            fftkernel::stage (x, n, half, first, count, twiddles, stageScale);
        }
    }
}
