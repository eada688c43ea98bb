#include "core/dsp/Envelope.h"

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
    return (1.0f - std::exp (-cachedA * x)) * cachedScale;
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
