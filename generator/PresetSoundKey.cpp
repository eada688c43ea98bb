#include "generator/PresetSoundKey.h"

#include "core/FxTypes.h"
#include "core/ModSource.h"
#include "core/Parameters.h"
#include "core/engine/ModMatrix.h"
#include "generator/OfflineLevelling.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace sv
{
namespace
{
using namespace ParamIndex;

void setAside (std::vector<bool>& silent, int first, int count)
{
    for (int i = first; i < first + count; ++i)
        silent[(size_t) i] = true;
}

int indexOf (const char* id)
{
    return parameterIndexOf (id);
}

// Each effect's block of parameters: from its switch up to the next block.
void setAsideEffectsThatAreOff (const std::vector<float>& v, std::vector<bool>& silent)
{
    std::vector<int> starts;
    for (int type = 0; type < numFxTypes; ++type)
        starts.push_back (fxFirstParamOffset (type));
    std::sort (starts.begin(), starts.end());
    for (size_t b = 0; b < starts.size(); ++b)
    {
        const int on = fxFirst + starts[b];
        const int end = fxFirst + (b + 1 < starts.size() ? starts[b + 1] : fxCount);
        if (v[(size_t) on] < 0.5f)
            setAside (silent, on + 1, end - on - 1);
    }

    // The delay reads its division when synced and its time otherwise.
    const int delaySync = indexOf ("dly_sync");
    if (! silent[(size_t) delaySync])
        silent[(size_t) (v[(size_t) delaySync] > 0.5f ? indexOf ("dly_time") : indexOf ("dly_div"))] = true;
}
} // namespace

std::vector<bool> silentParameters (const std::vector<float>& v)
{
    std::vector<bool> silent ((size_t) numParameters, false);
    if ((int) v.size() != numParameters)
        return silent;
    const auto on = [&v] (int index) { return v[(size_t) index] > 0.5f; };

    // Sources that are off render nothing, and a warp that reads one reads silence.
    for (int k = 0; k < 3; ++k)
    {
        const int base = oscA + oscStride * k;
        if (! on (base + oscOn))
            setAside (silent, base + 1, oscStride - 1);
        for (const auto [mode, amount] : { std::pair { oscWarp1, oscWarp1Amt }, { oscWarp2, oscWarp2Amt } })
            if ((int) v[(size_t) (base + mode)] == 0)
                silent[(size_t) (base + amount)] = true;
    }
    if (! on (sub + subOn))
        setAside (silent, sub + 1, 5);
    if (! on (noise + noiseOn))
        setAside (silent, noise + 1, 4);
    for (int f = 0; f < 2; ++f)
        if (! on (filter1 + filterStride * f + fltOn))
            setAside (silent, filter1 + filterStride * f + 1, filterStride - 1);
    if (! on (arpOn))
        setAside (silent, arpOn + 1, arpLatch - arpOn);
    if (! on (chordOn))
        setAside (silent, chordOn + 1, chordSpread - chordOn);
    for (int k = 0; k < 8; ++k)
    {
        const int base = lfo1 + lfoStride * k;
        silent[(size_t) (base + (on (base + lfoSync) ? lfoRate : lfoDiv))] = true;
    }
    setAsideEffectsThatAreOff (v, silent);

    // Slots that modulate nothing that sounds; then the sources no remaining slot reads.
    bool read[numModSources] {};
    for (int s = 0; s < numModSlots; ++s)
    {
        const int base = modSlot1 + modSlotStride * s;
        const int source = ModMatrix::sourceId (v[(size_t) (base + modSrc)]);
        const int destination = ModMatrix::destinationParameter (v[(size_t) (base + modDst)]);
        if (source == modNone || destination < 0 || v[(size_t) (base + modAmt)] == 0.0f || silent[(size_t) destination])
            setAside (silent, base, modSlotStride);
        else
            read[source] = true;
    }
    for (int k = 1; k < 4; ++k)   // envelope 1 shapes every note
        if (! read[modEnv1 + k])
            setAside (silent, env1 + envStride * k, envStride);
    // An LFO nothing reads draws its cycle-end values from its own streams: its pace moves nothing.
    for (int k = 0; k < 8; ++k)
        if (! read[modLfo1 + k])
        {
            const int base = lfo1 + lfoStride * k;
            for (int i : { lfoShape, lfoRate, lfoDiv })
                silent[(size_t) (base + i)] = true;
        }
    for (int k = 0; k < 4; ++k)
        if (! read[modMacro1 + k])
            silent[(size_t) (macro1 + k)] = true;
    return silent;
}

std::string presetSoundKey (const GeneratedPreset& preset)
{
    const auto given = engineParameterValues (preset);
    auto values = given;
    const auto silent = silentParameters (values);
    for (size_t i = 0; i < values.size(); ++i)
        if (silent[i])
            values[i] = std::numeric_limits<float>::quiet_NaN();
    for (int k = 0; k < 3; ++k)
    {
        // An oscillator that is off still draws its random phases at each note when its amount is
        // above 0, which moves the draws of everything after it: whether it draws still sounds.
        const size_t randPhase = (size_t) (oscA + oscStride * k + oscRandPhase);
        if (silent[randPhase])
            values[randPhase] = given[randPhase] > 0.0f ? 1.0f : 0.0f;
    }

    std::string key (values.size() * sizeof (float), '\0');
    std::memcpy (key.data(), values.data(), key.size());
    return key;
}

} // namespace sv
