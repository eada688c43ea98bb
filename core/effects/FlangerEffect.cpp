/*
 * Reads each channel's delay line at a raised-cosine sweep and writes the input plus
 * tanh-saturated feedback back into it.
 */
#include "core/effects/FlangerEffect.h"

#include "core/dsp/FastMath.h"

void FlangerEffect::process (float* left, float* right, int n, const FxContext& ctx)
{
    const auto params = ctx.block<Param> (type);
    // The sweep spans up to 6 ms of delay in samples at full depth, above the fixed 0.5 ms plus
    // one sample.
    const float span = params[Param::depth] * 0.006f * sampleRate;
    const float feedback = params[Param::feedback];
    const float mix = params[Param::mix];
    const float minimum = 0.0005f * sampleRate + 1.0f;

    run (left, right, n, params[Param::rate], [&] (DelayLine& line, float x, double lfo)
         {
             const float sweep = 0.5f - 0.5f * fastmath::cos2pi (lfo);
             const float u = line.read (span * sweep + minimum);   // read before this sample's write
             line.write (fastmath::tanh (u * feedback + x));
             // At full mix the output is the average of the dry and delayed signals.
             return x + ((u + x) * 0.5f - x) * mix;
         });
}
