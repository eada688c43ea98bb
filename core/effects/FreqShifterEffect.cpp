#include "core/effects/FreqShifterEffect.h"

#include "core/dsp/FastMath.h"

#include <cmath>

namespace
{
// A published pair of all-pass chains in z^-2 whose outputs differ by 90 degrees; the section
// uses each coefficient squared.
constexpr double chainACoefficients[4] { 0.6923878, 0.93606544, 0.9882295, 0.99874884 };
constexpr double chainBCoefficients[4] { 0.40219212, 0.8561711, 0.97229093, 0.9952885 };

constexpr float squared (double a) { return (float) (a * a); }
constexpr float chainA[4] { squared (chainACoefficients[0]), squared (chainACoefficients[1]),
                            squared (chainACoefficients[2]), squared (chainACoefficients[3]) };
constexpr float chainB[4] { squared (chainBCoefficients[0]), squared (chainBCoefficients[1]),
                            squared (chainBCoefficients[2]), squared (chainBCoefficients[3]) };

inline float runChain (FreqShifterEffect::Section* sections, const float* coefficients, float v) noexcept
{
    for (int k = 0; k < FreqShifterEffect::numSections; ++k)
    {
        auto& s = sections[k];
        const float y = coefficients[k] * (v + s.y2) - s.x2;
        s.x2 = s.x1;
        s.x1 = v;
        s.y2 = s.y1;
        s.y1 = y;
        v = y;
    }
    return v;
}
} // namespace

void FreqShifterEffect::prepare (float newSampleRate)
{
    sampleRate = newSampleRate;
}

void FreqShifterEffect::changeRate (float, float newRate)
{
    // The all-pass chains are the same at every rate; the oscillator's step follows the rate.
    prepare (newRate);
}

// The shifter has no buffers; its all-pass and feedback states and its oscillator carry on.
void FreqShifterEffect::reset() {}

void FreqShifterEffect::process (float* left, float* right, int n, const FxContext& ctx)
{
    const auto params = ctx.block<Param> (type);
    const double increment = (double) params[Param::shift] / (double) sampleRate;
    const float feedback = params[Param::feedback];
    const float mix = params[Param::mix];
    float* buffers[2] { left, right };

    for (int i = 0; i < n; ++i)
    {
        // A negative shift runs the phase backwards; floor keeps it inside 0..1.
        const double next = phase + increment;
        phase = next - std::floor (next);
        const float c = fastmath::cos2pi (phase);
        const float s = fastmath::sin2pi (phase);

        for (int j = 0; j < 2; ++j)
        {
            auto& ch = channels[j];
            const float x = buffers[j][i];
            const float v = x + feedback * ch.feedback;
            const float a = runChain (ch.chainA, chainA, v);
            const float b = runChain (ch.chainB, chainB, v);
            const float out = b * s + ch.previousA * c;
            ch.previousA = a;
            ch.feedback = fastmath::tanh (out);
            buffers[j][i] = x + (out - x) * mix;
        }
    }
}
