/*
 * Drives an ADSR by a per-segment clock, time, that climbs from 0 to 1 by 1 / (seconds x rate) per
 * sample. Each stage maps that clock through the curve shape to a level. step advances one sample,
 * while run batches whole stretches of one stage. run keeps exactly step's per-sample arithmetic,
 * so render, advance and repeated step calls leave the same state.
 */
#include "core/dsp/Envelope.h"

#include "core/dsp/FastMath.h"

#include <algorithm>
#include <cmath>

namespace
{
inline float increment (float seconds, float sampleRate) noexcept
{
    // A zero or negative time gives an increment of 1, so the segment ends on its first sample.
    // For 0.01 s at 48000 Hz the increment is 1/480, ending the segment after about 480 samples.
    return seconds <= 0.0f ? 1.0f : 1.0f / (seconds * sampleRate);
}
} // namespace

float envelopeCurve (const Envelope& envelope, float x) noexcept
{
    const float a = 6.0f * envelope.curve;
    // The negated test also sends NaN and negative curves to the linear shape.
    if (! (a >= 0.001f))
        return x;
    // For curve 0.5, a = 3 and x = 0.5 give (1 - e^-1.5) / (1 - e^-3) = 0.7769 / 0.9502, about
    // 0.818, well above the linear 0.5.
    return (1.0f - std::exp (-a * x)) / (1.0f - std::exp (-a));
}

// Same shape as envelopeCurve but with the cached scale and fastmath::exp, so the two can differ
// by float rounding.
float Envelope::shape (float x) noexcept
{
    // cachedCurve starts at -1 with cachedA 0, so an unset or negative curve already reads as
    // linear. A NaN curve never compares equal and recomputes on every call.
    if (curve != cachedCurve)
    {
        cachedCurve = curve;
        cachedA = 6.0f * curve;
        cachedScale = cachedA >= 0.001f ? 1.0f / (1.0f - std::exp (-cachedA)) : 1.0f;
    }
    if (! (cachedA >= 0.001f))
        return x;
    return (1.0f - fastmath::exp (-cachedA * x)) * cachedScale;
}

void Envelope::setParameters (float a, float d, float s, float r, float c, float rate) noexcept
{
    attack = a;
    decay = d;
    sustain = s;
    release = r;
    curve = c;
    sampleRate = rate;
}

void Envelope::trigger() noexcept
{
    // Keeping level and recording it as startLevel lets a retrigger rise from where the voice
    // stood instead of dropping to 0.
    startLevel = level;
    time = 0.0f;
    stage = attackStage;
}

void Envelope::enterRelease() noexcept
{
    if (stage == idle)
        return;
    // Release may start mid-attack or mid-decay; it scales down from whatever level it finds.
    startLevel = level;
    time = 0.0f;
    stage = releaseStage;
}

void Envelope::reset() noexcept
{
    level = 0.0f;
    startLevel = 0.0f;
    time = 0.0f;
    stage = idle;
}

float Envelope::step() noexcept
{
    switch (stage)
    {
        case attackStage:
            time += increment (attack, sampleRate);
            if (time >= 1.0f)
            {
                stage = decayStage;
                // Snapping to exactly 1 lets decay assume its start level without reading
                // startLevel.
                startLevel = 1.0f;
                time = 0.0f;
                level = 1.0f;
            }
            else
            {
                level = startLevel + (1.0f - startLevel) * shape (time);
            }
            break;

        case decayStage:
            time += increment (decay, sampleRate);
            if (time >= 1.0f)
            {
                level = sustain;
                stage = sustainStage;
            }
            else
            {
                level = 1.0f - (1.0f - sustain) * shape (time);
            }
            break;

        case sustainStage:
            // Sustain is re-read each sample, so a changed sustain value takes effect at once
            // while the key is held.
            level = sustain;
            break;

        case releaseStage:
            time += increment (release, sampleRate);
            if (time >= 1.0f)
            {
                stage = idle;
                level = 0.0f;
            }
            else
            {
                // When time reaches 1 the envelope goes idle at exactly 0, whatever startLevel
                // was.
                level = startLevel * (1.0f - shape (time));
            }
            break;

        default:
            level = 0.0f;
            break;
    }
    return level;
}

template <bool everyLevel>
int Envelope::run (float* out, int n) noexcept
{
    // Runs of samples within one stage, the stage's constants taken once per run; every sample
    // sees exactly the operations of step. The segment clock runs through every sample; the
    // level is worked out for every sample only when they are all wanted, else where the run ends.
    int i = 0;
    // The increment is worked out once per run. A sample on which time crosses 1 runs the end
    // action and outputs the new stage's level. Returning at that point lets the outer loop
    // dispatch the next stage for the remaining samples.
    auto segment = [&] (float inc, auto&& levelAt, auto&& end)
    {
        const int first = i;
        for (; i < n; ++i)
        {
            time += inc;
            if (time >= 1.0f)
            {
                end();
                if constexpr (everyLevel)
                    out[i] = level;
                ++i;
                return;
            }
            if constexpr (everyLevel)
                out[i] = level = levelAt();
        }
        // When the run ran out before its end, the level is taken from the final time, matching
        // what the last step would have given.
        if (! everyLevel && i > first)
            level = levelAt();
    };

    while (i < n)
    {
        switch (stage)
        {
            case attackStage:
                segment (increment (attack, sampleRate), [this] { return startLevel + (1.0f - startLevel) * shape (time); },
                         [this] { stage = decayStage; startLevel = 1.0f; time = 0.0f; level = 1.0f; });
                break;
            case decayStage:
                segment (increment (decay, sampleRate), [this] { return 1.0f - (1.0f - sustain) * shape (time); },
                         [this] { level = sustain; stage = sustainStage; });
                break;
            case sustainStage:
                level = sustain;
                if constexpr (everyLevel)
                    std::fill (out + i, out + n, level);
                // Sustain never ends on its own, so it always consumes the rest of the block.
                return n;
            case releaseStage:
                segment (increment (release, sampleRate), [this] { return startLevel * (1.0f - shape (time)); },
                         [this] { stage = idle; level = 0.0f; });
                // i already counts the sample on which the envelope went idle.
                if (stage == idle)
                    return i;
                break;
            default:
                level = 0.0f;
                if constexpr (everyLevel)
                    out[i] = level;
                // An envelope idle at this point writes a single 0 and reports i + 1 samples, so
                // render on an already idle envelope returns 1.
                return i + 1;
        }
    }
    return n;
}

int Envelope::render (float* out, int n) noexcept
{
    return run<true> (out, n);
}

void Envelope::advance (int n) noexcept
{
    // The sample count run returns is discarded; callers of advance rely only on the envelope's
    // state afterwards.
    run<false> (nullptr, n);
}
