/*
 * Designs Biquad coefficients: RBJ shelves and second-order Butterworth low and high passes. Each
 * is worked out in double and stored as float already divided by a0, which is why Biquad::process
 * has no a0 term.
 */
#include "core/effects/Biquad.h"

#include <juce_core/juce_core.h>

#include <cmath>

void designShelfBiquad (Biquad& q, float sampleRate, float frequency, float gainDb, bool lowShelf)
{
    // A is the square root of the linear gain: 6 dB gives A of about 1.41, so the shelf reaches A
    // squared, about 2.
    const double A = std::pow (10.0, gainDb / 40.0);
    const double w0 = juce::MathConstants<double>::twoPi * frequency / sampleRate;
    // With slope 1 the cookbook's square-root term comes out as sqrt 2.
    const double alpha = std::sin (w0) / 2.0 * std::sqrt (2.0);
    const double c = std::cos (w0);
    const double s = 2.0 * std::sqrt (A) * alpha;
    double b0, b1, b2, a0, a1, a2;
    if (lowShelf)
    {
        b0 = A * ((A + 1) - (A - 1) * c + s);
        b1 = 2 * A * ((A - 1) - (A + 1) * c);
        b2 = A * ((A + 1) - (A - 1) * c - s);
        a0 = (A + 1) + (A - 1) * c + s;
        a1 = -2 * ((A - 1) + (A + 1) * c);
        a2 = (A + 1) + (A - 1) * c - s;
    }
    else
    {
        b0 = A * ((A + 1) + (A - 1) * c + s);
        b1 = -2 * A * ((A - 1) + (A + 1) * c);
        b2 = A * ((A + 1) + (A - 1) * c - s);
        a0 = (A + 1) - (A - 1) * c + s;
        a1 = 2 * ((A - 1) - (A + 1) * c);
        a2 = (A + 1) - (A - 1) * c - s;
    }
    q.b0 = (float) (b0 / a0);
    q.b1 = (float) (b1 / a0);
    q.b2 = (float) (b2 / a0);
    q.a1 = (float) (a1 / a0);
    q.a2 = (float) (a2 / a0);
}

void designButterworth (Biquad& q, float sampleRate, float frequency, bool highPass)
{
    const double w0 = juce::MathConstants<double>::twoPi * frequency / sampleRate;
    const double c = std::cos (w0);
    // alpha is sin (w0) / (2 Q) with Q = 1 / sqrt 2 for Butterworth.
    const double alpha = std::sin (w0) / 1.4142;
    const double a0 = 1.0 + alpha;
    if (highPass)
    {
        q.b0 = q.b2 = (float) ((1.0 + c) / 2.0 / a0);
        q.b1 = (float) (-(1.0 + c) / a0);
    }
    else
    {
        q.b0 = q.b2 = (float) ((1.0 - c) / 2.0 / a0);
        q.b1 = (float) ((1.0 - c) / a0);
    }
    // The denominator is the same for low and high pass; only the numerators differ.
    q.a1 = (float) (-2.0 * c / a0);
    q.a2 = (float) ((1.0 - alpha) / a0);
}
