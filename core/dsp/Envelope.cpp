#include "core/dsp/Envelope.h"

#include "core/dsp/FastMath.h"

#include <cmath>

namespace
{
inline float increment (float seconds, float sampleRate) noexcept
{
    return seconds <= 0.0f ? 1.0f : 1.0f / (seconds * sampleRate);
}
} // namespace

float envelopeCurve (const Envelope& envelope, float x) noexcept
{
    const float a = 6.0f * envelope.curve;
    if (! (a >= 0.001f))
        return x;
    return (1.0f - std::exp (-a * x)) / (1.0f - std::exp (-a));
}

float Envelope::shape (float x) noexcept
{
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
    startLevel = level;
    time = 0.0f;
    stage = attackStage;
}

void Envelope::enterRelease() noexcept
{
    if (stage == idle)
        return;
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
                level = startLevel * (1.0f - shape (time));
            }
            break;

        default:
            level = 0.0f;
            break;
    }
    return level;
}

int Envelope::render (float* out, int n) noexcept
{
    // Runs of samples within one stage, the stage's constants taken once per run; every sample
    // sees exactly the operations of step.
    int i = 0;
    while (i < n)
    {
        switch (stage)
        {
            case attackStage:
            {
                const float inc = increment (attack, sampleRate);
                for (; i < n; ++i)
                {
                    time += inc;
                    if (time >= 1.0f)
                    {
                        stage = decayStage;
                        startLevel = 1.0f;
                        time = 0.0f;
                        level = 1.0f;
                        out[i++] = level;
                        break;
                    }
                    level = startLevel + (1.0f - startLevel) * shape (time);
                    out[i] = level;
                }
                break;
            }
            case decayStage:
            {
                const float inc = increment (decay, sampleRate);
                for (; i < n; ++i)
                {
                    time += inc;
                    if (time >= 1.0f)
                    {
                        level = sustain;
                        stage = sustainStage;
                        out[i++] = level;
                        break;
                    }
                    level = 1.0f - (1.0f - sustain) * shape (time);
                    out[i] = level;
                }
                break;
            }
            case sustainStage:
                level = sustain;
                for (; i < n; ++i)
                    out[i] = level;
                break;
            case releaseStage:
            {
                const float inc = increment (release, sampleRate);
                for (; i < n; ++i)
                {
                    time += inc;
                    if (time >= 1.0f)
                    {
                        stage = idle;
                        level = 0.0f;
                        out[i++] = level;
                        return i;
                    }
                    level = startLevel * (1.0f - shape (time));
                    out[i] = level;
                }
                break;
            }
            default:
                level = 0.0f;
                out[i++] = level;
                return i;
        }
    }
    return n;
}

void Envelope::advance (int n) noexcept
{
    // Counts the samples of each stage's run; the level is computed once, where the run ends.
    auto runClock = [this] (float inc, int& remaining) {
        while (remaining > 0)
        {
            --remaining;
            time += inc;
            if (time >= 1.0f)
                return true;
        }
        return false;
    };

    while (n > 0)
    {
        switch (stage)
        {
            case attackStage:
                if (runClock (increment (attack, sampleRate), n))
                {
                    stage = decayStage;
                    startLevel = 1.0f;
                    time = 0.0f;
                    level = 1.0f;
                    break;
                }
                level = startLevel + (1.0f - startLevel) * shape (time);
                return;
            case decayStage:
                if (runClock (increment (decay, sampleRate), n))
                {
                    level = sustain;
                    stage = sustainStage;
                    break;
                }
                level = 1.0f - (1.0f - sustain) * shape (time);
                return;
            case sustainStage:
                level = sustain;
                return;
            case releaseStage:
                if (runClock (increment (release, sampleRate), n))
                {
                    stage = idle;
                    level = 0.0f;
                    break;
                }
                level = startLevel * (1.0f - shape (time));
                return;
            default:
                level = 0.0f;
                return;
        }
    }
}
