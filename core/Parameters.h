#pragma once

#include <juce_core/juce_core.h>
#include <vector>

// The instrument's 326 parameters in one ordered table. A parameter's position here is its
// index everywhere: host tree, engine arrays, modulation offsets, editor and generator.

enum class ParamKind : int32_t { Float = 0, Int = 1, Bool = 2, Choice = 3 };

struct ParamChoice
{
    juce::String id;
    juce::String label;
};

struct ParamInfo
{
    juce::String id;
    juce::String name;
    ParamKind kind = ParamKind::Float;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float defaultValue = 0.0f;
    float centre = 0.0f;
    std::vector<ParamChoice> choices;
    bool modulatable = false;
    juce::String unit;
};

constexpr int numParameters = 326;

// Start of each parameter group in the index space.
namespace ParamIndex
{
constexpr int master = 0, bendRange = 1, voiceMode = 2, glide = 3, filterRouting = 4;
constexpr int macro1 = 5;
constexpr int oscA = 9, oscStride = 17;
constexpr int sub = 60, noise = 66;
constexpr int filter1 = 71, filter2 = 78, filterStride = 7;
constexpr int env1 = 85, envStride = 5;
constexpr int lfo1 = 105, lfoStride = 6;
constexpr int arpOn = 153, arpMode = 154, arpDiv = 155, arpOctaves = 156, arpGate = 157, arpSwing = 158, arpLatch = 159;
constexpr int chordOn = 160, chordType = 161, chordSpread = 162;
constexpr int fxFirst = 163, fxCount = 67;
constexpr int modSlot1 = 230, modSlotStride = 3, numModSlots = 32;

// Field offsets inside the repeated groups.
enum OscField { oscOn, oscTable, oscPos, oscOct, oscSemi, oscFine, oscLevel, oscPan, oscUnison, oscDetune,
                oscWidth, oscRandPhase, oscWarp1, oscWarp1Amt, oscWarp2, oscWarp2Amt, oscRoute };
enum SubField { subOn, subShape, subOct, subLevel, subPan, subRoute };
enum NoiseField { noiseOn, noiseType, noiseLevel, noisePan, noiseRoute };
enum FilterField { fltOn, fltType, fltCutoff, fltReso, fltDrive, fltKeytrack, fltMix };
enum EnvField { envAttack, envDecay, envSustain, envRelease, envCurve };
enum LfoField { lfoShape, lfoRate, lfoRetrig, lfoSync, lfoDiv, lfoOneshot };
enum ModField { modSrc, modDst, modAmt };
} // namespace ParamIndex

ParamInfo makeParam (const juce::String& id, const juce::String& name, float minValue, float maxValue,
                     float defaultValue, float centre, const juce::String& unit, bool modulatable);
ParamInfo makeIntParam (const juce::String& id, const juce::String& name, int minValue, int maxValue,
                        int defaultValue, bool modulatable);
ParamInfo makeBoolParam (const juce::String& id, const juce::String& name, bool defaultOn);
ParamInfo makeChoiceParam (const juce::String& id, const juce::String& name,
                           std::vector<ParamChoice> choices, int defaultIndex);

// The read-only table, built once on first use.
const std::vector<ParamInfo>& parameterTable();

// Index of the parameter with this id (exact, case-sensitive), -1 when there is none.
int parameterIndexOf (const juce::String& id);

// Exponent that puts the centre value at mid-travel; 1 when the centre is not strictly inside the range.
float skewForCentre (const ParamInfo& info);
float valueToNormalised (const ParamInfo& info, float value);
float normalisedToValue (const ParamInfo& info, float normalised);

// Destination choice index -> parameter index; entry 0 (none) is -1. 99 entries.
const std::vector<int>& modDestinationTable();

// The inverse: the destination choice that modulates the parameter, -1 when it is no destination.
int destinationChoice (int parameterIndex);
