#pragma once

#include <algorithm>
#include <iterator>

// One octave of rate up and down: 2x oversampling of one channel around a waveshaper with a
// half-band filter of 2 OddTaps - 1 taps, run polyphase and a block at a time. Up: the filter sees
// each input doubled and followed by a zero, so only the OddTaps taps at odd distance from the
// centre meet a sample for the first output, and only the centre tap for the second (a plain
// delay). Down: of each pair of outputs only the second is kept, so only it is computed, from the
// odd taps over the second shaped samples and the centre tap over the first. The taps between
// (exactly zero but for rounding) are skipped; every kept sum runs in the order of the direct form,
// oldest sample first.
template <int OddTaps, int MaxBlock>
struct HalfBandStage
{
    static_assert (OddTaps % 2 == 0 && OddTaps >= 4, "a half-band filter of 4k - 1 taps");
    static constexpr int oddTaps = OddTaps;             // taps at odd distance from the centre
    static constexpr int numTaps = 2 * OddTaps - 1;
    static constexpr int centreDelay = OddTaps / 2 - 1; // the centre tap's delay in input samples
    static constexpr int maxBlock = MaxBlock;

    float odd[oddTaps] {};    // odd[k]: the tap that meets the sample k steps back (k = 0 newest)
    float centre = 0.5f;
    float inputs[oddTaps - 1] {};     // the last doubled inputs, oldest first
    float seconds[oddTaps - 1] {};    // the last shaped second samples, oldest first
    float firsts[centreDelay] {};     // the last shaped first samples, oldest first
    float lastOdd = 0.0f;             // downsampleInterleavedOnFirsts: the previous call's last sample

    // Takes the numTaps taps of a designed filter; clears the histories.
    void design (const float* taps) noexcept
    {
        constexpr int last = numTaps - 1;
        for (int k = 0; k < oddTaps; ++k)
            odd[k] = taps[last - 2 * k];
        centre = taps[last / 2];
        clear();
    }

    void clear() noexcept
    {
        std::fill (std::begin (inputs), std::end (inputs), 0.0f);
        std::fill (std::begin (seconds), std::end (seconds), 0.0f);
        std::fill (std::begin (firsts), std::end (firsts), 0.0f);
        lastOdd = 0.0f;
    }

    // n (<= maxBlock) inputs to n pairs of samples at twice the rate.
    void upsample (const float* x, int n, float* first, float* second) noexcept
    {
        n = std::clamp (n, 0, maxBlock);
        constexpr int past = oddTaps - 1;
        float line[past + maxBlock];
        std::copy (std::begin (inputs), std::end (inputs), line);
        for (int i = 0; i < n; ++i)
            line[past + i] = 2.0f * x[i];

        // Outer loop over the taps, oldest first, inner over the samples: every output accumulates
        // in the direct form's order while the inner loop runs in SIMD lanes.
        std::fill (first, first + n, 0.0f);
        for (int k = oddTaps - 1; k >= 0; --k)
        {
            const float tap = odd[k];
            const float* from = line + past - k;
            for (int i = 0; i < n; ++i)
                first[i] += from[i] * tap;
        }
        for (int i = 0; i < n; ++i)
            second[i] = line[past - centreDelay + i] * centre;

        std::copy (line + n, line + n + past, inputs);
    }

    // n inputs to 2 n samples at twice the rate, in time order.
    void upsampleInterleaved (const float* x, int n, float* out) noexcept
    {
        float first[maxBlock], second[maxBlock];
        upsample (x, n, first, second);
        for (int i = 0; i < n; ++i)
        {
            out[2 * i] = first[i];
            out[2 * i + 1] = second[i];
        }
    }

    // n shaped pairs back to n samples at the base rate.
    void downsample (const float* first, const float* second, int n, float* out) noexcept
    {
        n = std::clamp (n, 0, maxBlock);
        constexpr int past = oddTaps - 1;
        float evenLine[past + maxBlock], oddLine[centreDelay + maxBlock];
        std::copy (std::begin (seconds), std::end (seconds), evenLine);
        std::copy (second, second + n, evenLine + past);
        std::copy (std::begin (firsts), std::end (firsts), oddLine);
        std::copy (first, first + n, oddLine + centreDelay);

        std::fill (out, out + n, 0.0f);
        auto addTap = [&] (int k)
        {
            const float tap = odd[k];
            const float* from = evenLine + past - k;
            for (int i = 0; i < n; ++i)
                out[i] += from[i] * tap;
        };
        // The centre tap sits between the taps centreDelay + 1 and centreDelay steps back.
        for (int k = oddTaps - 1; k > centreDelay; --k)
            addTap (k);
        for (int i = 0; i < n; ++i)
            out[i] += oddLine[i] * centre;
        for (int k = centreDelay; k >= 0; --k)
            addTap (k);

        std::copy (evenLine + n, evenLine + n + past, seconds);
        std::copy (oddLine + n, oddLine + n + centreDelay, firsts);
    }

    // 2 n samples in time order back to n, keeping the filter's output at the first sample of
    // each pair rather than the second: with upsampleInterleaved that makes the round trip's delay
    // a whole number of base-rate samples, numTaps / 2 rounded down.
    void downsampleInterleavedOnFirsts (const float* in, int n, float* out) noexcept
    {
        float first[maxBlock], second[maxBlock];
        for (int i = 0; i < n; ++i)
        {
            first[i] = i == 0 ? lastOdd : in[2 * i - 1];
            second[i] = in[2 * i];
        }
        if (n > 0)
            lastOdd = in[2 * n - 1];
        downsample (first, second, n, out);
    }

    // 2 n samples in time order back to n.
    void downsampleInterleaved (const float* in, int n, float* out) noexcept
    {
        float first[maxBlock], second[maxBlock];
        for (int i = 0; i < n; ++i)
        {
            first[i] = in[2 * i];
            second[i] = in[2 * i + 1];
        }
        downsample (first, second, n, out);
    }
};
