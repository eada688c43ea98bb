/*
 * Maps an effect type index to its id, display name and parameter block offset through one
 * constant table ordered by type.
 */
#include "core/FxTypes.h"

namespace
{
struct FxTypeRecord
{
    const char* id;
    const char* name;
    int offset;
};

// Indexed by the type number, so entries follow FxType's order; the offsets jump, for example
// chorus at 12 and flanger at 53.
constexpr FxTypeRecord fxTypes[numFxTypes] = {
    { "distortion", "Distortion", 0 }, { "fracture", "Fracture", 5 },       { "chorus", "Chorus", 12 },
    { "flanger", "Flanger", 53 },      { "phaser", "Phaser", 16 },          { "hyper", "Hyper", 58 },
    { "freqshift", "Freq Shifter", 63 }, { "resonator", "Resonator", 21 }, { "delay", "Delay", 27 },
    { "reverb", "Reverb", 35 },        { "eq", "EQ", 42 },                  { "compressor", "Compressor", 47 }
};
} // namespace

juce::String fxTypeId (int type) { return fxTypes[type].id; }
juce::String fxTypeName (int type) { return fxTypes[type].name; }
int fxFirstParamOffset (int type) { return fxTypes[type].offset; }

// Linear search by exact id; "chorus" gives 2.
int fxTypeIndex (const juce::String& id)
{
    for (int i = 0; i < numFxTypes; ++i)
        if (id == fxTypes[i].id)
            return i;
    return -1;
}
