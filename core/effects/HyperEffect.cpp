/*
 * Builds a stereo dimension effect from six swept taps, three per side, each read from its own
 * side's input line. The tap sums go into output lines, whose delayed reads cross to the other
 * side. prepare sizes the lines at 60 ms for the input and 30 ms for the output. changeRate
 * carries their content over to another rate. reset clears them and spreads the tap phases a sixth
 * of a cycle apart.
 */
#include "core/effects/HyperEffect.h"

#include "core/dsp/FastMath.h"

#include <cmath>

void HyperEffect::prepare (float newSampleRate)
{
    sampleRate = newSampleRate;
    for (auto& line : inputLines)
        line.prepare (sampleRate, 0.06f);
    for (auto& line : outputLines)
        line.prepare (sampleRate, 0.03f);
}

void HyperEffect::changeRate (float oldRate, float newRate)
{
    for (auto& line : inputLines)
        line.changeRate (oldRate, newRate);
    for (auto& line : outputLines)
        line.changeRate (oldRate, newRate);
    sampleRate = newRate;
}

void HyperEffect::reset()
{
    for (auto& line : inputLines)
        line.clear();
    for (auto& line : outputLines)
        line.clear();
    for (int j = 0; j < numTaps; ++j)
        tapPhases[j] = j / 6.0;
}

void HyperEffect::process (float* left, float* right, int n, const FxContext& ctx)
{
    const auto params = ctx.block<Param> (type);
    const float detune = params[Param::detune];
    const double rate = (double) params[Param::rate] / (double) sampleRate;
    const float size = params[Param::size];
    const float mix = params[Param::mix];
    constexpr float third = 1.0f / 3.0f;

    // Sweep depth is 0.5 ms plus up to 4 ms; at 48 kHz, detune 0.5 gives 2.5 ms, 120 samples.
    const float span = (0.004f * detune + 0.0005f) * sampleRate;
    double increments[numTaps];
    float bases[numTaps];
    for (int j = 0; j < numTaps; ++j)
    {
        // LFO speeds run from 0.7 times the rate for tap 0 up to 1.35 times for tap 5.
        increments[j] = (0.7 + 0.13 * j) * rate;
        bases[j] = 0.008f * sampleRate * (1.0f + 0.35f * (float) j);   // 8 ms up to 22 ms
    }
    // At size 1 and 48 kHz the cross delays are 961 and 817 samples, inside the 30 ms output
    // lines; size 0 leaves one sample and no cross gain.
    const float crossRight = size * 0.02f * sampleRate + 1.0f;
    const float crossLeft = size * 0.017f * sampleRate + 1.0f;
    const float crossGain = 0.6f * size;

    for (int i = 0; i < n; ++i)
    {
        const float xl = left[i], xr = right[i];
        inputLines[0].write (xl);
        inputLines[1].write (xr);

        float sums[2] {};
        for (int j = 0; j < numTaps; ++j)
        {
            // A single subtraction wraps the phase while each increment stays below 1.
            double p = tapPhases[j] + increments[j];
            if (p >= 1.0)
                p -= 1.0;
            tapPhases[j] = p;
            // sweep runs from 0 to 1, so each tap's delay moves between its base and base plus
            // span; tap 5 peaks at 22 + 4.5 ms, inside the 60 ms line.
            const float sweep = 0.5f + 0.5f * fastmath::sin2pi (p);
            // j & 1 sends even taps to the left sum and odd taps to the right, each scaled by a
            // third.
            sums[j & 1] += inputLines[j & 1].read (span * sweep + bases[j]) * third;
        }

        outputLines[0].write (sums[0]);
        outputLines[1].write (sums[1]);
        // Each output takes the other side's delayed sum: cR, read from the right sums, feeds the
        // left output.
        const float cR = outputLines[1].read (crossRight);
        const float cL = outputLines[0].read (crossLeft);

        // Mix 0 returns the input unchanged; mix 1 returns only the tap sum plus the cross term.
        left[i] = xl + (sums[0] + crossGain * cR - xl) * mix;
        right[i] = xr + (sums[1] + crossGain * cL - xr) * mix;
    }
}
