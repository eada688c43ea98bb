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

// The reorderable rack of twelve effects. It owns every effect's state; all buffers are sized in
// prepare and nothing allocates while processing.
struct FxRack
{
    int order[numFxTypes] { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 };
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

    void prepare (float newSampleRate);
    void reset();
    // n <= 64; runs the enabled effects in the rack order, in place.
    void process (float* left, float* right, int n, const FxContext& ctx);
};
