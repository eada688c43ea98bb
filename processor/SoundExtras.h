#pragma once

#include "core/FxTypes.h"
#include "core/dsp/LfoShape.h"
#include "core/engine/SynthEngine.h"
#include "core/wavetable/UserTable.h"
#include "presets/PresetInfo.h"

#include <vector>

// Everything that makes up a sound besides its parameter values: what it is called, which library
// entry and A/B slot it came from, the hand-made wavetables, the drawn LFO shapes and the rack order. Kept
// whole (not as document text) so that bringing it back is exact.
struct SoundExtras
{
    PresetInfo info;
    int presetIndex = -1;
    int abSlot = 0;   // the A/B slot the sound is in
    UserTable tables[numOscillators];
    std::vector<LfoPoint> lfoShapes[SynthEngine::numLfos];
    int fxOrder[numFxTypes] {};

    // A rough size for the undo history's budget: about one unit per kilobyte of table data.
    int sizeInUnits() const;
};
