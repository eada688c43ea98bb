#pragma once

#include <juce_core/juce_core.h>

// The twelve effect types. The type order (rack order, documents) differs from the order of the
// parameter blocks: flanger, hyper and the frequency shifter have the last blocks.
enum class FxType : int
{
    distortion = 0, fracture, chorus, flanger, phaser, hyper, freqshift, resonator, delay, reverb, eq, compressor
};

constexpr int numFxTypes = 12;

juce::String fxTypeId (int type);
juce::String fxTypeName (int type);
// Start of the type's parameter block (its "_on" switch) counted from the first effect parameter.
int fxFirstParamOffset (int type);
// The type whose id equals the text, -1 when none.
int fxTypeIndex (const juce::String& id);
