/*
 * Records both channels into 4 s ring buffers and, on each grid cell of the host's tempo, draws
 * whether to loop the most recent slice. A firing cell fixes the slice's start, length, mean,
 * direction and rate; each sample then reads the slice, fades its ends, subtracts the mean and
 * crossfades it over the input by mix times a gate that follows the draw. changeRate rescales
 * every position and length kept in samples so a running loop carries on.
 */
#include "core/effects/FractureEffect.h"
#include "core/dsp/ResampleHistory.h"

#include "core/MusicTables.h"

#include <algorithm>
#include <cmath>

namespace
{
// Sample of `buffer` at index + frac, both neighbours wrapped into the buffer.
inline float readWrapped (const std::vector<float>& buffer, long long index, float frac) noexcept
{
    const long long len = (long long) buffer.size();
    // The modulo can be negative for a negative index, which the next line wraps back.
    long long i0 = index % len;
    if (i0 < 0)
        i0 += len;
    const long long i1 = i0 + 1 < len ? i0 + 1 : 0;
    const float a = buffer[(size_t) i0];
    return a + (buffer[(size_t) i1] - a) * frac;
}
} // namespace

void FractureEffect::prepare (float sampleRate)
{
    for (auto& buffer : capture)
        buffer.assign (captureLength (sampleRate), 0.0f);
    // A lower rate shortens the buffers: keep the write position inside them.
    if (writeIndex >= (int) capture[0].size())
        writeIndex = 0;
    reset();
}

void FractureEffect::changeRate (float oldRate, float newRate)
{
    const int oldLength = (int) capture[0].size();
    const auto newLength = captureLength (newRate);
    const double scale = (double) newRate / (double) oldRate;
    // The running slice as distances behind the write position, which the resampled buffers keep.
    const int sliceBehind = oldLength > 0 ? (writeIndex - sliceStart + oldLength) % oldLength : 0;
    for (auto& buffer : capture)
    {
        int write = writeIndex;
        resampleHistory (buffer, write, newLength, oldRate, newRate);
    }
    writeIndex = 0;
    const int length = (int) newLength;
    sliceLength = std::clamp ((int) std::lround (sliceLength * scale), 1, length);
    // At least one sample behind, so the computed start stays inside 0..length-1.
    const int behind = std::clamp ((int) std::lround (sliceBehind * scale), 1, length);
    sliceStart = (length - behind) % length;
    readPosition = std::min (readPosition * scale, (double) sliceLength - 1.0);
    gridCounter *= scale;
}

void FractureEffect::reset()
{
    for (auto& buffer : capture)
        std::fill (buffer.begin(), buffer.end(), 0.0f);
    active.store (false);
    gate = 0.0f;
    sliceMean[0] = sliceMean[1] = 0.0f;
}

void FractureEffect::process (float* left, float* right, int n, const FxContext& ctx)
{
    const int bufferLength = (int) capture[0].size();
    if (bufferLength == 0)
        return;

    // One bar of four beats in samples: 120 bpm at 48 kHz gives 0.5 * 48000 * 4 = 96000; tempos
    // below 20 are treated as 20.
    const double bar = 60.0 / std::max ((double) ctx.tempo, 20.0) * (double) ctx.sampleRate * 4.0;
    const auto params = ctx.block<Param> (type);
    const double gridBars = fractureGridBars ((int) params[Param::grid]);
    const double grid = gridBars * bar;
    const int gridSamples = (int) grid;
    const int slice = (int) (fractureSliceBars ((int) params[Param::slice]) * bar);
    // A grid cell shorter than the slice plays the whole cell. The shortest slice and the fades at
    // a slice's ends are times (1.33 ms, 2 ms), so a repeat sounds the same at every rate.
    const int shortestSlice = (int) std::lround ((double) ctx.sampleRate / 750.0);
    const double fadeSamples = (double) ctx.sampleRate / 500.0;
    // A slice of a quarter bar on an eighth-bar grid plays the whole cell; a slice shorter than
    // 1.33 ms is lengthened to it, and all are clamped to the buffer.
    const int newSliceLength = std::clamp (gridSamples < slice ? gridSamples : std::max (slice, shortestSlice), 1, bufferLength);
    // The gate's one-pole coefficient for a 3 ms time constant.
    const float gateCoeff = 1.0f - std::exp (-1.0f / (ctx.sampleRate * 0.003f));

    const float chance = params[Param::chance];
    const float reverseChance = params[Param::reverse];
    const float pitchChance = params[Param::pitch];
    const float mix = params[Param::mix];

    bool pending = false;
    if (ctx.playing)
    {
        // Follow the host's grid: the counter is the position inside the current cell.
        const double beats = gridBars * 4.0;
        double inCell = std::fmod (ctx.ppq, beats);
        if (inCell < 0.0)
            inCell += beats;
        const double previous = gridCounter;
        gridCounter = inCell / beats * grid;
        // When the host's position jumps back by more than half a cell, a new cell has begun (or
        // the transport looped), so the draw runs on the first sample.
        pending = previous - gridCounter > grid * 0.5;
    }

    static constexpr double pitchRates[6] = { 0.5, 0.66741992708501718, 0.74915353843834076,
                                              1.3348398541700344, 1.4983070768766815, 2.0 };

    std::vector<float>& capL = capture[0];
    std::vector<float>& capR = capture[1];
    for (int i = 0; i < n; ++i)
    {
        const float inL = left[i], inR = right[i];
        capL[(size_t) writeIndex] = inL;
        capR[(size_t) writeIndex] = inR;
        if (++writeIndex >= bufferLength)
            writeIndex = 0;

        gridCounter += 1.0;
        if (gridCounter >= grid)
        {
            if (! pending)
                gridCounter -= grid;
            pending = true;
        }

        if (pending)
        {
            // The step counter wraps through 0..15.
            step.store ((step.load() + 1) % 16);
            const float r1 = xorshiftUnit (rng);
            const bool nowActive = chance > r1;
            active.store (nowActive);
            if (nowActive)
            {
                sliceLength = newSliceLength;
                readPosition = 0.0;
                // The slice is the sliceLength samples up to and including the one just written.
                sliceStart = (writeIndex + bufferLength - sliceLength) % bufferLength;
                // The mean the loop hears: the slice weighted by the fades it is played with.
                // One pass over the slice, which can be long: no division or wrap per sample.
                double sum[2] {}, weights = 0.0;
                const double perSample = 1.0 / fadeSamples;
                for (int k = 0, at = sliceStart; k < sliceLength; ++k)
                {
                    // Weights ramp up and down over the fades: at 48 kHz fadeSamples is 96, so a
                    // 960-sample slice weighs 0 at its first sample, 1 from sample 96 to 864, and
                    // falls to about 0.01 at its last.
                    const double w = std::min ({ 1.0, k * perSample, (sliceLength - k) * perSample });
                    sum[0] += capL[(size_t) at] * w;
                    sum[1] += capR[(size_t) at] * w;
                    weights += w;
                    if (++at == bufferLength)
                        at = 0;
                }
                sliceMean[0] = weights > 0.0 ? (float) (sum[0] / weights) : 0.0f;
                sliceMean[1] = weights > 0.0 ? (float) (sum[1] / weights) : 0.0f;
                const float r2 = xorshiftUnit (rng);
                reverse = reverseChance > r2;
                const float r3 = xorshiftUnit (rng);
                if (pitchChance > r3)
                    rate = pitchRates[xorshiftNext (rng) % 6u];
                else
                    rate = 1.0;
            }
            pending = false;
        }

        // The gate glides to 1 while a cell is active and to 0 otherwise, so loops fade in and
        // out; below 0.0001 the input passes untouched.
        gate += ((active.load() ? 1.0f : 0.0f) - gate) * gateCoeff;

        if (gate >= 0.0001f)
        {
            const double length = (double) sliceLength;
            // A reversed slice reads from its end backwards through the same readPosition.
            const double p = reverse ? length - 1.0 - readPosition : readPosition;
            // The read is faded over 2 ms at each end: at 48 kHz a position of 48 gives a fade of
            // 0.5.
            const float fade = (float) std::min ({ 1.0, readPosition / fadeSamples, (length - readPosition) / fadeSamples });
            const double whole = std::floor (p);
            const float frac = (float) (p - whole);
            const long long index = (long long) sliceStart + (long long) whole;
            const float wetL = (readWrapped (capL, index, frac) - sliceMean[0]) * fade;
            const float wetR = (readWrapped (capR, index, frac) - sliceMean[1]) * fade;
            readPosition += rate;
            // A loop so short that a rate of 2 passes its end more than once still lands inside
            // it.
            while (readPosition >= length)
                readPosition -= length;
            const float amount = mix * gate;
            left[i] = inL + (wetL - inL) * amount;
            right[i] = inR + (wetR - inR) * amount;
        }
    }
}
