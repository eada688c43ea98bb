#pragma once

#include <algorithm>

// The dry signal of an effect whose wet path comes out `latency` samples late, delayed to meet it
// so that a partial mix does not comb, and the way between the effect switched off (the input as it
// is) and on (the input that late, mixed with the wet signal) while a note sounds. A switch on
// first glides the dry signal's delay from 0 to the latency over glideSeconds (the pitch moves by
// latency / glide length for that time, a few tens of cents, where a jump of the delay would step
// the wave), then fades the wet signal's share of the mix in over as long; a switch off goes back
// the same way. The line is fed while the effect is off, so a switch finds the recent input in it.
// With no latency (a rate the effect does not oversample at) only the wet signal fades. After
// prepare or reset the first block takes its presence at once.
template <int MaxLatency>
struct DelayedDry
{
    static constexpr float glideSeconds = 0.08f;
    static constexpr int size = MaxLatency + 4 <= 64 ? 64 : (MaxLatency + 4 <= 128 ? 128 : 256);
    static constexpr int mask = size - 1;
    static_assert (MaxLatency + 4 <= 256, "a longer line");

    float line[2][size] {};
    int write = 0;
    int latency = MaxLatency;      // the wet path's delay now, samples (0..MaxLatency)
    float presence = 1.0f;         // 0: off, 1: on
    float target = 1.0f;
    float step = 1.0f / 3840.0f;   // presence per sample while it moves
    bool fresh = true;

    void prepare (float sampleRate, int newLatency)
    {
        latency = std::clamp (newLatency, 0, MaxLatency);
        followRate (sampleRate);
        reset();
    }

    // Another rate while the sound goes on: the line (its latency counts base-rate samples) and the
    // presence carry over; only the glide's pace follows the rate.
    // A delayed dry signal glides first and the wet one fades in after it, each in glideSeconds.
    void followRate (float sampleRate)
    {
        step = 1.0f / std::max (1.0f, (latency == 0 ? 1.0f : 2.0f) * glideSeconds * sampleRate);
    }

    void reset()
    {
        for (auto& channel : line)
            std::fill (channel, channel + size, 0.0f);
        write = 0;
        fresh = true;
    }

    // Starts a block with the effect switched on or off; true when the wet path must run (the
    // effect on, or still fading out).
    bool begin (bool on)
    {
        target = on ? 1.0f : 0.0f;
        if (fresh)
            presence = target;
        fresh = false;
        return on || presence > 0.0f;
    }

    // The effect off and gone: the channel's input only goes into the line.
    void take (int channel, const float* x, int n)
    {
        for (int i = 0; i < n; ++i)
            line[channel][(write + i) & mask] = x[i];
    }

    // The channel's output in place of its input x: the delayed dry signal mixed with the wet one.
    void mix (int channel, float* x, const float* wet, int n, float mixAmount)
    {
        float* const l = line[channel];
        if (presence == 1.0f && target == 1.0f)
        {
            for (int i = 0; i < n; ++i)
            {
                const int at = (write + i) & mask;
                l[at] = x[i];
                const float d = l[(at - latency) & mask];
                x[i] = d + (wet[i] - d) * mixAmount;
            }
            return;
        }
        for (int i = 0; i < n; ++i)
        {
            const int at = (write + i) & mask;
            l[at] = x[i];
            // While the delay glides the dry signal is not where the wet one is, and the two
            // would add in whatever phase the glide has reached: the wet signal waits for the
            // glide's end. Once the dry signal is in step, the blend moves straight from one
            // end's wave to the other's and is never louder than the louder of them.
            const float p = presenceAt (i);
            const float glide = latency == 0 ? 1.0f : std::min (2.0f * p, 1.0f);
            const float fade = latency == 0 ? p : std::max (2.0f * p - 1.0f, 0.0f);
            const float d = readBack (l, at, (float) latency * glide);
            x[i] = d + (wet[i] - d) * (mixAmount * fade);
        }
    }

    // Ends the block: the line and the presence move on by n samples.
    void end (int n)
    {
        write = (write + n) & mask;
        if (presence != target)
            presence = presenceAt (n - 1);
    }

private:
    float presenceAt (int i) const
    {
        const float moved = step * (float) (i + 1);
        return target > presence ? std::min (presence + moved, 1.0f) : std::max (presence - moved, 0.0f);
    }

    // The line `distance` samples back from `at` (0 = the sample just written), by a cubic through
    // four neighbouring samples, none of them ahead of `at`.
    static float readBack (const float* l, int at, float distance)
    {
        const int whole = (int) distance;
        const int first = std::max (whole - 1, 0);
        const float t = distance - (float) first;   // 0..3 along the four samples
        const float y0 = l[(at - first) & mask], y1 = l[(at - first - 1) & mask];
        const float y2 = l[(at - first - 2) & mask], y3 = l[(at - first - 3) & mask];
        const float a = t - 1.0f, b = t - 2.0f, c = t - 3.0f;
        return -y0 * a * b * c / 6.0f + y1 * t * b * c / 2.0f - y2 * t * a * c / 2.0f + y3 * t * a * b / 6.0f;
    }
};
