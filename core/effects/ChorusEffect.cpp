/*
 * Uses the swept-delay loop with a callback that writes each input sample into the line and reads
 * two taps swept in opposite directions across span. The two taps are averaged and mixed with the
 * dry sample.
 */
#include "core/effects/ChorusEffect.h"

#include "core/dsp/FastMath.h"

void ChorusEffect::process (float* left, float* right, int n, const FxContext& ctx)
{
    const auto params = ctx.block<Param> (type);
    // Depth 1 sweeps each tap over 6 ms, which is 288 samples at 48 kHz.
    const float span = params[Param::depth] * 0.006f * sampleRate;
    const float mix = params[Param::mix];
    const float baseA = 0.011f * 1.37f * sampleRate;   // about 15.07 ms
    const float baseB = 0.011f * sampleRate;

    run (left, right, n, params[Param::rate], [&] (DelayLine& line, float x, double lfo)
         {
             line.write (x);
             // sin (theta + pi) = -sin (theta): voice A sweeps against voice B.
             const float sweep = fastmath::sin2pi (lfo);
             const float a = line.read ((0.5f - 0.5f * sweep) * span + baseA);
             const float b = line.read ((0.5f + 0.5f * sweep) * span + baseB);
             return x + ((a + b) * 0.5f - x) * mix;
         });
}
