#include "core/effects/FxRack.h"

FxRack::FxRack() noexcept
{
    int types[numFxTypes];
    for (int i = 0; i < numFxTypes; ++i)
        types[i] = i;
    setOrder (types);
}

void FxRack::setOrder (const int* types) noexcept
{
    uint64_t packed = 0;
    for (int slot = 0; slot < numFxTypes; ++slot)
    {
        const int t = types[slot];
        const uint64_t entry = (t >= 0 && t < numFxTypes) ? (uint64_t) t : skippedEntry;
        packed |= entry << (4 * slot);
    }
    packedOrder.store (packed, std::memory_order_release);
}

void FxRack::getOrder (int* types) const noexcept
{
    const uint64_t packed = packedOrder.load (std::memory_order_acquire);
    for (int slot = 0; slot < numFxTypes; ++slot)
        types[slot] = (int) ((packed >> (4 * slot)) & 15u);
}

int FxRack::orderAt (int slot) const noexcept
{
    if (slot < 0 || slot >= numFxTypes)
        return (int) skippedEntry;
    return (int) ((packedOrder.load (std::memory_order_acquire) >> (4 * slot)) & 15u);
}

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
    // The fracture forgets its running slice while it is switched off.
    if (ctx.values[fxFirstParamOffset ((int) FxType::fracture)] < 0.5f)
        fracture.active.store (false);

    // One load per step: the whole order comes from one publication.
    const uint64_t packed = packedOrder.load (std::memory_order_acquire);
    for (int slot = 0; slot < numFxTypes; ++slot)
    {
        const int type = (int) ((packed >> (4 * slot)) & 15u);
        if (type >= numFxTypes || ctx.values[fxFirstParamOffset (type)] < 0.5f)
            continue;

        switch ((FxType) type)
        {
            case FxType::distortion:  distortion.process (left, right, n, ctx); break;
            case FxType::fracture:    fracture.process (left, right, n, ctx); break;
            case FxType::chorus:      chorus.process (left, right, n, ctx); break;
            case FxType::flanger:     flanger.process (left, right, n, ctx); break;
            case FxType::phaser:      phaser.process (left, right, n, ctx); break;
            case FxType::hyper:       hyper.process (left, right, n, ctx); break;
            case FxType::freqshift:   freqShifter.process (left, right, n, ctx); break;
            case FxType::resonator:   resonator.process (left, right, n, ctx); break;
            case FxType::delay:       delay.process (left, right, n, ctx); break;
            case FxType::reverb:      reverb.process (left, right, n, ctx); break;
            case FxType::eq:          eq.process (left, right, n, ctx); break;
            case FxType::compressor:  compressor.process (left, right, n, ctx); break;
        }
    }
}
