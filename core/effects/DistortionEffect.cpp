#include "core/effects/DistortionEffect.h"

#include "core/dsp/FastMath.h"
#include "core/resampling/WindowedSinc.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
// A quarter turn, pi / 2 to seven places, which sets the fold's sound. In cycles that is 1/4 to
// within a float's precision.
constexpr float foldQuarterCycle = 0.25f;

// The tube's negative half is driven less and lifted back: tanh (0.45 G u) / 0.7.
constexpr double tubeNegativeDrive = 0.45, tubeNegativeLift = 1.0 / 0.7;

// The corner of the DC blocker after tube and rectify: a pole of 0.995 at 48 kHz.
constexpr double shapedDcCornerHz = 38.197;

struct Shaper
{
    DistortionMode mode;
    float gain, compensation, foldGain;

    // The shaping curve.
    double curve (double u) const noexcept
    {
        switch (mode)
        {
            case DistortionMode::hard: return std::clamp (gain * u, -1.0, 1.0) * compensation;
            case DistortionMode::tube:
                return u > 0.0 ? std::tanh (gain * u) * compensation
                               : std::tanh (tubeNegativeDrive * gain * u) * tubeNegativeLift * compensation;
            case DistortionMode::rectify: return std::abs (std::tanh (gain * u)) * 1.6 * compensation;
            default: return std::tanh (gain * u) * compensation;
        }
    }

    // log cosh v, without overflow.
    static double logCosh (double v) noexcept
    {
        const double a = std::abs (v);
        return a + std::log1p (std::exp (-2.0 * a)) - 0.69314718055994531;
    }

    // An antiderivative of the curve.
    double integral (double u) const noexcept
    {
        const double g = gain;
        switch (mode)
        {
            case DistortionMode::hard:
            {
                const double v = g * u;
                return (std::abs (v) <= 1.0 ? 0.5 * v * u : std::abs (u) - 0.5 / g) * compensation;
            }
            case DistortionMode::tube:
                return u > 0.0 ? logCosh (g * u) / g * compensation
                               : logCosh (tubeNegativeDrive * g * u) / (tubeNegativeDrive * g) * tubeNegativeLift * compensation;
            case DistortionMode::rectify: return (u < 0.0 ? -1.0 : 1.0) * logCosh (g * u) / g * 1.6 * compensation;
            default: return logCosh (g * u) / g * compensation;
        }
    }

    // The curve's mean over the straight line from the previous input to each new one: the
    // difference of the antiderivative over the difference of the inputs, or the curve at the
    // midpoint where the two inputs are too close for the division.
    void meanBlock (float* u, int n, float& previous) const noexcept
    {
        double x0 = previous, f0 = integral (x0);
        for (int i = 0; i < n; ++i)
        {
            const double x1 = u[i];
            const double f1 = integral (x1);
            const double dx = x1 - x0;
            u[i] = (float) (std::abs (dx) > 1.0e-5 ? (f1 - f0) / dx : curve (0.5 * (x0 + x1)));
            x0 = x1;
            f0 = f1;
        }
        previous = (float) x0;
    }

    // Soft clip and tube through their antiderivative, in single precision: k tanh (g u), with
    // the gain g and the scale k of the side u is on (the tube drives its negative half less and
    // lifts it back; soft clip has both sides alike). Their steep flanks at high drive have
    // harmonics far above eight times the rate, which the mean over each step keeps from folding.
    //
    // F (u) = k |u| + (k / g) (log (1 + e^(-2 g |u|)) - log 2) is the antiderivative, 0 at 0 on
    // either side. The mean (F (x1) - F (x0)) / (x1 - x0) is taken in two parts so that neither
    // loses precision to the other: k |u| (whose difference is exact on one side) and the bounded
    // logarithm. Where the step is too short for the division (g |x1 - x0| below 1/100) the mean
    // is the two ends' average (the trapezoid, off by a few millionths there). Every sample's
    // terms come first, then the means from neighbouring ones: two passes with no branch on the
    // signal, which the compiler runs in vector lanes.
    void tanhMeanBlock (float* u, int n, float& previous) const noexcept
    {
        const bool tube = mode == DistortionMode::tube;
        const float gainUp = gain, scaleUp = compensation;
        const float gainDown = tube ? (float) tubeNegativeDrive * gain : gain;
        const float scaleDown = tube ? (float) tubeNegativeLift * compensation : compensation;
        constexpr int most = 8 * effectStep + 1;
        float x[most], linear[most], logPart[most], value[most];
        x[0] = previous;
        std::copy (u, u + n, x + 1);
        for (int i = 0; i <= n; ++i)
        {
            const float v = x[i];
            const bool up = v > 0.0f;
            const float g = up ? gainUp : gainDown, k = up ? scaleUp : scaleDown;
            const float a = std::fabs (v);
            const float e = fastmath::exp (-2.0f * g * a);   // e^(-2 g |u|), 0..1
            const float onePlus = 1.0f + e;
            linear[i] = a;
            logPart[i] = k / g * 0.69314718f * (fastmath::log2 (onePlus) - 1.0f);
            value[i] = std::copysign (k * (1.0f - e) / onePlus, v);
        }
        const float closest = 0.01f / std::max (gainUp, gainDown);
        for (int i = 0; i < n; ++i)
        {
            const float x0 = x[i], x1 = x[i + 1];
            const float dx = x1 - x0;
            const bool up0 = x0 > 0.0f, up1 = x1 > 0.0f;
            const float k0 = up0 ? scaleUp : scaleDown, k1 = up1 ? scaleUp : scaleDown;
            // On one side k |x1| - k |x0| = k (|x1| - |x0|), whose difference is exact nearby.
            const float linearPart = up0 == up1 ? k1 * (linear[i + 1] - linear[i]) : k1 * linear[i + 1] - k0 * linear[i];
            const bool tooClose = std::fabs (dx) < closest;
            const float mean = (linearPart + (logPart[i + 1] - logPart[i])) / (tooClose ? 1.0f : dx);
            u[i] = tooClose ? 0.5f * (value[i] + value[i + 1]) : mean;
        }
        previous = x[n];
    }

    // The fold is smooth: its harmonics end well below eight times the rate.
    void foldBlock (float* u, int n) const noexcept
    {
        for (int i = 0; i < n; ++i)
            u[i] = 0.8f * fastmath::sin2pi (foldQuarterCycle * foldGain * u[i]);
    }
};
} // namespace

void DistortionEffect::prepare (float sampleRate)
{
    float secondTaps[SecondStage::numTaps], thirdTaps[ThirdStage::numTaps];
    designLowPass ({ SecondStage::numTaps, 0.25, SincWindow::kaiser (8.0), 0.0, true }, secondTaps);
    designLowPass ({ ThirdStage::numTaps, 0.25, SincWindow::kaiser (8.0), 0.0, true }, thirdTaps);
    for (int ch = 0; ch < 2; ++ch)
    {
        upsampler[ch].design();
        second[ch].design (secondTaps);
        third[ch].design (thirdTaps);
        downsampler[ch].design();
    }
    dry.prepare (sampleRate, latency);
    changeRate (sampleRate, sampleRate);
    reset();
}

void DistortionEffect::changeRate (float, float newRate)
{
    // The resampling filters' designs do not depend on the rate and their states go on; the DC
    // blockers' poles follow it.
    dcPole = DcBlocker::poleFor (newRate);
    shapedDcPole = (float) std::exp (-2.0 * juce::MathConstants<double>::pi * shapedDcCornerHz / newRate);
    dry.followRate (newRate);
}

void DistortionEffect::reset()
{
    for (int ch = 0; ch < 2; ++ch)
    {
        upsampler[ch].clear();
        second[ch].clear();
        third[ch].clear();
        downsampler[ch].clear();
        lastInput[ch] = 0.0f;
        toneIntegrator[ch] = 0.0f;
        dcBlocker[ch].reset();
    }
    dry.reset();
}

void DistortionEffect::run (float* left, float* right, int n, const FxContext& ctx, bool on)
{
    // The rack's steps fit the oversampler's block; a longer call runs as several.
    constexpr int maxBlock = effectStep;
    for (; n > maxBlock; n -= maxBlock, left += maxBlock, right += maxBlock)
        run (left, right, maxBlock, ctx, on);
    const auto params = ctx.block<Param> (type);
    const auto mode = (DistortionMode) std::clamp ((int) params[Param::mode], 0, (int) DistortionMode::rectify);
    const float d = params[Param::drive];
    const float mix = params[Param::mix];
    const float k = 1.0f - std::exp (-juce::MathConstants<float>::twoPi * params[Param::tone] / ctx.sampleRate);

    const float gain = std::pow (10.0f, 36.0f * d / 20.0f), compensation = 1.0f / (1.0f + 1.2f * d);
    const float foldGain = 1.0f + 9.0f * d;
    float* const channels[2] { left, right };

    // Off (and faded out), or bitcrush, which has no delay: the dry line only keeps up with the
    // input, ready for a switch to a delayed mode.
    const bool crush = mode == DistortionMode::crush;
    const bool wetRuns = dry.begin (on && ! crush);
    if ((crush || ! wetRuns) && ! (crush && on))
    {
        for (int ch = 0; ch < 2; ++ch)
            dry.take (ch, channels[ch], n);
        dry.end (n);
        return;
    }

    if (crush)
    {
        for (int ch = 0; ch < 2; ++ch)
            dry.take (ch, channels[ch], n);
        const float levels = std::pow (2.0f, 16.0f - 13.0f * d);
        // The hold is a time: 1 + 23 d samples at 48 kHz, as many more or fewer at other rates.
        const float hold = (1.0f + 23.0f * d) * (ctx.sampleRate / 48000.0f);
        const bool everySample = d < 0.01f;
        for (int i = 0; i < n; ++i)
        {
            bool take = everySample;
            holdCounter += 1.0f;
            if (holdCounter >= hold)
            {
                holdCounter -= hold;
                take = true;
            }
            for (int ch = 0; ch < 2; ++ch)
            {
                const float x = channels[ch][i];
                if (take)
                    held[ch] = std::round (x * levels) / levels;
                // Coarse steps of a lopsided wave leave DC.
                const float blocked = held[ch] - dcBlocker[ch].x1 + dcPole * dcBlocker[ch].y1;
                dcBlocker[ch].x1 = held[ch];
                dcBlocker[ch].y1 = blocked;
                toneState[ch] += (blocked - toneState[ch]) * k;
                channels[ch][i] = x + (toneState[ch] - x) * mix;
            }
        }
        dry.end (n);
        return;
    }

    const Shaper shaper { mode, gain, compensation, foldGain };
    const float toneTan = std::tan (juce::MathConstants<float>::pi * std::min (params[Param::tone], 0.45f * oversampling * ctx.sampleRate)
                                    / (oversampling * ctx.sampleRate));
    const float toneGain = toneTan / (1.0f + toneTan);
    const bool shapedDc = mode == DistortionMode::tube || mode == DistortionMode::rectify;
    for (int ch = 0; ch < 2; ++ch)
    {
        float* const io = channels[ch];
        float twice[2 * maxBlock], four[4 * maxBlock], eight[8 * maxBlock], shaped[maxBlock];
        upsampler[ch].process (io, n, twice);
        second[ch].upsampleInterleaved (twice, 2 * n, four);
        third[ch].upsampleInterleaved (four, 4 * n, eight);
        if (mode == DistortionMode::fold)
            shaper.foldBlock (eight, 8 * n);
        else if (mode == DistortionMode::soft || mode == DistortionMode::tube)
            shaper.tanhMeanBlock (eight, 8 * n, lastInput[ch]);
        else
            shaper.meanBlock (eight, 8 * n, lastInput[ch]);
        // The tone filter runs at the oversampled rate, where a one-pole (trapezoidal, tuned with
        // the tangent) is as its analog model up to the top of the audio band at every base rate,
        // its phase included, so that the wet signal stays in step with the delayed dry one.
        float state = toneIntegrator[ch];
        for (int i = 0; i < 8 * n; ++i)
        {
            const float v = (eight[i] - state) * toneGain;
            const float y = v + state;
            state = y + v;
            eight[i] = y;
        }
        toneIntegrator[ch] = state;
        third[ch].downsampleInterleaved (eight, 4 * n, four);
        second[ch].downsampleInterleaved (four, 2 * n, twice);
        downsampler[ch].process (twice, n, shaped);

        if (shapedDc)
        {
            float x1 = dcIn[ch], y1 = dcOut[ch];
            for (int i = 0; i < n; ++i)
            {
                const float blocked = shaped[i] - x1 + shapedDcPole * y1;
                x1 = shaped[i];
                y1 = blocked;
                shaped[i] = blocked;
            }
            dcIn[ch] = x1;
            dcOut[ch] = y1;
        }
        else
        {
            dcBlocker[ch].process (shaped, n, dcPole);
        }

        dry.mix (ch, io, shaped, n, mix);
    }
    dry.end (n);
}
