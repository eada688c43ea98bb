#include "core/effects/DelayEffect.h"

#include "core/MusicTables.h"

#include "core/dsp/FastMath.h"

#include <algorithm>
#include <cmath>

void DelayEffect::prepare (float sampleRate)
{
    for (auto& line : lines)
        line.prepare (sampleRate, 2.6f);
    reset();
}

void DelayEffect::changeRate (float oldRate, float newRate)
{
    for (auto& line : lines)
        line.changeRate (oldRate, newRate);
    // The smoothed time is in samples: the same time at the new rate.
    smoothedTime *= (double) newRate / (double) oldRate;
}

void DelayEffect::reset()
{
    for (auto& line : lines)
        line.clear();
    // The loop filters are cleared with the lines so no remnant of the old signal echoes back.
    for (int ch = 0; ch < 2; ++ch)
        lowPass[ch] = highPass[ch] = 0.0f;
    smoothedTime = 0.0f;
}

void DelayEffect::process (float* left, float* right, int n, const FxContext& ctx)
{
    if (lines[0].length() < 8)
        return; // not prepared
    const float sampleRate = ctx.sampleRate;
    const auto params = ctx.block<Param> (type);
    const float seconds = params[Param::sync] > 0.5f
                              ? delayDivisionBars ((int) params[Param::division]) * 60.0f / std::max (ctx.tempo, 20.0f) * 4.0f
                              : params[Param::time] / 1000.0f;
    const double maxTime = (double) (lines[0].length() - 6);
    const double target = std::clamp ((double) (seconds * sampleRate), 1.0, maxTime);
    // Also keeps the smoothed time inside the line when the rate or the tempo changed. The glide
    // runs in double precision: in single precision it would stall samples short of a long target.
    smoothedTime = smoothedTime > 0.0 ? std::clamp (smoothedTime, 1.0, maxTime) : target;

    const float toneCoeff = 1.0f - std::exp (-juce::MathConstants<float>::twoPi * params[Param::tone] / sampleRate);
    const float highPassCoeff = 1.0f - std::exp (-565.4867f / sampleRate);
    const double smoothCoeff = 1.0 - std::exp (-1.0 / (sampleRate * 0.08));
    const float feedback = params[Param::feedback];
    const float mix = params[Param::mix];
    const bool pingPong = params[Param::pingPong] > 0.5f;

    DelayLine& lineL = lines[0];
    DelayLine& lineR = lines[1];
    double m = smoothedTime;
    float lpL = lowPass[0], lpR = lowPass[1], hpL = highPass[0], hpR = highPass[1];
    for (int i = 0; i < n; ++i)
    {
        m += (target - m) * smoothCoeff;
        const float readL = lineL.read ((float) m);
        const float readR = lineR.read ((float) m);

        lpL += (readL - lpL) * toneCoeff;
        hpL += (lpL - hpL) * highPassCoeff;
        lpR += (readR - lpR) * toneCoeff;
        hpR += (lpR - hpR) * highPassCoeff;
        const float fbL = fastmath::tanh ((lpL - hpL) * feedback);
        const float fbR = fastmath::tanh ((lpR - hpR) * feedback);

        const float inL = left[i], inR = right[i];
        if (pingPong)
        {
            lineL.write ((inL + inR) * 0.5f + fbR);
            lineR.write (fbL);
        }
        else
        {
            lineL.write (inL + fbL);
            lineR.write (inR + fbR);
        }

        left[i] = inL + (readL - inL) * mix;
        right[i] = inR + (readR - inR) * mix;
    }
    smoothedTime = m;
    lowPass[0] = lpL;
    lowPass[1] = lpR;
    highPass[0] = hpL;
    highPass[1] = hpR;
}
