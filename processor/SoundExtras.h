#pragma once

#include "core/FxTypes.h"
#include "core/dsp/LfoShape.h"
#include "core/engine/SynthEngine.h"
#include "core/wavetable/UserTable.h"
#include "presets/PresetInfo.h"

#include <memory>
#include <vector>

// Everything that makes up a sound besides its parameter values: what it is called, which library
// entry and A/B slot it came from, the hand-made wavetables, the drawn LFO shapes and the rack
// order. Kept whole (not as document text) so that bringing it back is exact.
struct SoundExtras
{
    PresetInfo info;
    int presetIndex = -1;
    int abSlot = 0;   // the A/B slot the sound is in
    // Shared and never changed once taken: the steps of a long history that keep the same table
    // hold it once.
    std::shared_ptr<const UserTable> tables[numOscillators];
    std::vector<LfoPoint> lfoShapes[SynthEngine::numLfos];
    int fxOrder[numFxTypes] {};

    // A rough size for the undo history's budget: about one unit per kilobyte of table data
    // (shared tables counted in full, which only makes the budget cautious).
    int sizeInUnits() const;
};
