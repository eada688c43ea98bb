#include "core/effects/FxRack.h"

void FxRack::prepare (float newSampleRate)
{
    sampleRate = newSampleRate;
    distortion.prepare (sampleRate);
    fracture.prepare (sampleRate);
    chorus.prepare (sampleRate);
    flanger.prepare (sampleRate);
    phaser.prepare (sampleRate);
    hyper.prepare (sampleRate);
    freqShifter.prepare (sampleRate);
    resonator.prepare (sampleRate);
    delay.prepare (sampleRate);
    reverb.prepare (sampleRate);
    eq.prepare (sampleRate);
    compressor.prepare (sampleRate);
    reset();
}

void FxRack::reset()
{
    distortion.reset();
    fracture.reset();
    chorus.reset();
    flanger.reset();
    phaser.reset();
    hyper.reset();
    freqShifter.reset();
    resonator.reset();
    delay.reset();
    reverb.reset();
    eq.reset();
    compressor.reset();
}

void FxRack::process (float* left, float* right, int n, const FxContext& ctx)
{
    juce::ignoreUnused (left, right, n, ctx);
}
