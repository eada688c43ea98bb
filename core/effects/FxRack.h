#pragma once

#include "core/effects/ChorusEffect.h"
#include "core/effects/CompressorEffect.h"
#include "core/effects/DelayEffect.h"
#include "core/effects/DistortionEffect.h"
#include "core/effects/EqEffect.h"
#include "core/effects/FlangerEffect.h"
#include "core/effects/FractureEffect.h"
#include "core/effects/FreqShifterEffect.h"
#include "core/effects/FxContext.h"
#include "core/effects/HyperEffect.h"
#include "core/effects/PhaserEffect.h"
#include "core/effects/ResonatorEffect.h"
#include "core/effects/ReverbEffect.h"

#include "core/FxTypes.h"

#include <atomic>
#include <cstdint>
#include <type_traits>

// Whether an effect delays its dry signal to meet a late wet one (and so has a way in and out of
// that delay for the rack to call while it is off).
template <typename Effect, typename = void>
constexpr bool hasDelayedDry = false;
template <typename Effect>
constexpr bool hasDelayedDry<Effect, std::void_t<decltype (&Effect::processSwitchedOff)>> = true;

// The reorderable rack of twelve effects. It owns every effect's state; all buffers are sized in
// prepare and nothing allocates while processing.
struct FxRack
{
    FxRack() noexcept;

    // The processing order: twelve effect type ids packed four bits each into one word, so the
    // audio thread always reads a whole order, never a mix of an old and a new one. Ids outside
    // 0..11 are stored as 15 and their slots are skipped.
    void setOrder (const int* types) noexcept;
    void getOrder (int* types) const noexcept;
    int orderAt (int slot) const noexcept;

    // Sizes every buffer for the rate, designs the rate-only coefficients, then resets.
    void prepare (float newSampleRate);
    // Silences delay lines and buffers without touching filter states or LFO phases.
    void reset();
    // n <= effectStep; runs the enabled effects in the rack order, in place.
    void process (float* left, float* right, int n, const FxContext& ctx);

    // Calls f on every effect, in type order.
    template <typename F>
    void forEachEffect (F&& f)
    {
        f (distortion); f (fracture); f (chorus); f (flanger); f (phaser); f (hyper);
        f (freqShifter); f (resonator); f (delay); f (reverb); f (eq); f (compressor);
    }

    float sampleRate = 48000.0f;

    DistortionEffect distortion;
    FractureEffect fracture;
    ChorusEffect chorus;
    FlangerEffect flanger;
    PhaserEffect phaser;
    HyperEffect hyper;
    FreqShifterEffect freqShifter;
    ResonatorEffect resonator;
    DelayEffect delay;
    ReverbEffect reverb;
    EqEffect eq;
    CompressorEffect compressor;

private:
    static constexpr uint64_t skippedEntry = 15;
    std::atomic<uint64_t> packedOrder { 0 };
};
