/*
 * Runs the phaser a block at a time. prepare picks the all-pass rate (twice the base rate below
 * 88.2 kHz), designs both channels' half-band stages and sizes the dry delay to their latency. run
 * cuts long blocks into pieces and asks the DelayedDry whether the wet path runs. If it does, run
 * computes the sweep coefficients at the base rate and filters each channel, going up and down
 * when oversampling. The wet signal then passes a DC blocker and goes to the dry line to be mixed.
 */
#include "core/effects/PhaserEffect.h"

#include "core/dsp/FastMath.h"
#include "core/resampling/WindowedSinc.h"

#include <algorithm>
#include <cmath>
#include <iterator>

void PhaserEffect::prepare (float newSampleRate)
{
    sampleRate = newSampleRate;
    // At 44.1 or 48 kHz factor is 2; at 96 kHz it is 1 and the dry line gets no delay.
    factor = sampleRate < oversamplingBelow ? 2 : 1;
    dcPole = DcBlocker::poleFor (sampleRate);
    for (auto& blocker : wetBlocker)
        blocker.reset();
    float taps[Oversampler::numTaps];
    designLowPass ({ Oversampler::numTaps, 0.25, SincWindow::kaiser (8.0), 0.0, true }, taps);
    for (auto& o : oversampler)
        o.design (taps);
    dry.prepare (sampleRate, factor == 2 ? latency : 0);
}

// The all-pass and feedback states and the LFO carry on; the dry line starts again.
void PhaserEffect::reset()
{
    dry.reset();
}

void PhaserEffect::run (float* left, float* right, int n, const FxContext& ctx, bool on)
{
    constexpr int maxBlock = Oversampler::maxBlock;
    // Blocks longer than maxBlock are handled in maxBlock pieces by recursion; the remainder falls
    // through to the code below.
    for (; n > maxBlock; n -= maxBlock, left += maxBlock, right += maxBlock)
        run (left, right, maxBlock, ctx, on);

    float* const channels[2] { left, right };
    // When begin returns false the all-passes are skipped and each channel only passes through the
    // dry line.
    if (! dry.begin (on))
    {
        for (int j = 0; j < 2; ++j)
            dry.take (j, channels[j], n);
        dry.end (n);
        return;
    }

    const auto params = ctx.block<Param> (type);
    const double increment = (double) params[Param::rate] / (double) sampleRate;
    const float octaves = 4.5f * params[Param::depth];
    const float feedback = params[Param::feedback];
    const float mix = params[Param::mix];
    // The cap binds only at low rates: depth 1 tops out near 220 * 2^4.5 ≈ 4978 Hz, while at 8 kHz
    // the cap holds it to 3600 Hz.
    const float highest = 0.45f * sampleRate;
    const float allPassRate = sampleRate * (float) factor;

    // The LFO runs at the base rate; the coefficient of each 16 samples comes from its first one.
    constexpr int perCoefficient = 16;
    float coefficient[2][maxBlock / perCoefficient] {};
    for (int i = 0; i < n; ++i)
    {
        phase += increment;
        if (phase >= 1.0)
            phase -= 1.0;
        // The phase steps every sample, but coefficients are taken only at i = 0, 16, 32, and so
        // on; entry i / 16 serves those 16 samples.
        if ((i & (perCoefficient - 1)) == 0)
            for (int j = 0; j < 2; ++j)
            {
                const float sweep = 0.5f + 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * (phase + 0.25 * j));
                const float f = std::min (220.0f * std::exp2 (octaves * sweep), highest);
                // Prewarped bilinear coefficient at the all-pass rate: for 220 Hz at 96 kHz, t ≈
                // 0.0072 and a ≈ -0.986.
                const float t = std::tan (juce::MathConstants<float>::pi * f / allPassRate);
                coefficient[j][i / perCoefficient] = (t - 1.0f) / (t + 1.0f);
            }
    }

    for (int j = 0; j < 2; ++j)
    {
        float twice[2 * maxBlock], wet[maxBlock];
        float* io = channels[j];
        if (factor == 2)
        {
            oversampler[j].upsampleInterleaved (channels[j], n, twice);
            io = twice;
        }
        const int samples = n * factor;
        // At twice the rate each coefficient covers 32 samples, the same 16 base-rate samples as
        // before.
        const int perStep = perCoefficient * factor;
        float fb = feedbackState[j];
        // fb is the previous sample's saturated output, so the feedback waits one all-pass-rate
        // sample.
        for (int i = 0; i < samples; ++i)
        {
            const float x = io[i];
            const float a = coefficient[j][i / perStep];
            float v = x + feedback * fb;
            for (auto& s : stages[j])
            {
                const float y = a * v + s;
                s = v - a * y;
                v = y;
            }
            fb = fastmath::tanh (v);
            // When oversampling, the result overwrites the upsampled buffer and the DC blocker
            // runs after downsampling, at the base rate.
            if (factor == 2)
                io[i] = v;
            else
                wet[i] = wetBlocker[j].step (v, dcPole);
        }
        feedbackState[j] = fb;
        if (factor == 2)
        {
            oversampler[j].downsampleInterleavedOnFirsts (twice, n, wet);
            for (int i = 0; i < n; ++i)
                wet[i] = wetBlocker[j].step (wet[i], dcPole);
        }
        // The DelayedDry blends the wet signal into the channel at mix, against the dry signal it
        // has delayed.
        dry.mix (j, channels[j], wet, n, mix);
    }
    dry.end (n);
}
