/*
 * Runs each channel through a low shelf, a movable peak and a high shelf in series, all three
 * sharing one design for both channels. The biquads are designed again only when the four
 * parameter values differ from those in designedFor, and prepare's -1 fill makes the next process
 * call design them.
 */
#include "core/effects/EqEffect.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
constexpr float lowShelfHz = 120.0f, highShelfHz = 7000.0f;
} // namespace

void designPeakBiquad (Biquad& q, float sampleRate, float frequency, float gainDb)
{
    // A is the square root of the linear gain, so +6 dB gives about 1.41 and the peak's centre
    // rises by A squared, about 2.
    const double A = std::pow (10.0, gainDb / 40.0);
    const double w0 = juce::MathConstants<double>::twoPi * frequency / sampleRate;
    // This is sin (w0) / (2 Q) with Q at 0.8.
    const double alpha = std::sin (w0) / 1.6;
    const double a0 = 1.0 + alpha / A;
    q.b0 = (float) ((1.0 + alpha * A) / a0);
    // A peaking section shares its b1 and a1.
    q.b1 = q.a1 = (float) (-2.0 * std::cos (w0) / a0);
    q.b2 = (float) ((1.0 - alpha * A) / a0);
    q.a2 = (float) ((1.0 - alpha / A) / a0);
}

void EqEffect::prepare (float)
{
    std::fill (std::begin (designedFor), std::end (designedFor), -1.0f);
}

void EqEffect::changeRate (float, float newRate)
{
    // The bands are designed again at the next step; their states go on.
    prepare (newRate);
}

void EqEffect::reset() {}

void EqEffect::process (float* left, float* right, int n, const FxContext& ctx)
{
    const auto params = ctx.block<Param> (type);
    const float now[4] { params[Param::low], params[Param::midFrequency], params[Param::mid], params[Param::high] };
    // Any change in any of the four values, compared exactly, redesigns all three bands on both
    // channels.
    if (! std::equal (std::begin (now), std::end (now), std::begin (designedFor)))
    {
        for (int ch = 0; ch < 2; ++ch)
        {
            designShelfBiquad (lowShelf[ch], ctx.sampleRate, lowShelfHz, now[0], true);
            designPeakBiquad (peak[ch], ctx.sampleRate, now[1], now[2]);
            designShelfBiquad (highShelf[ch], ctx.sampleRate, highShelfHz, now[3], false);
        }
        std::copy (std::begin (now), std::end (now), designedFor);
    }

    float* channels[2] { left, right };
    for (int ch = 0; ch < 2; ++ch)
    {
        float* x = channels[ch];
        for (int i = 0; i < n; ++i)
            x[i] = highShelf[ch].process (peak[ch].process (lowShelf[ch].process (x[i])));
    }
}
