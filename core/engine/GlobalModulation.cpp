/*
 * Works out the modulation that global sources give one parameter. A slot counts only when its
 * source is global and its destination is the parameter asked for. The summed amount times source
 * value is added on the normalised scale, then converted back to a raw value. The slots are read
 * in one of two ways: by scanning the raw parameter values, or from the active-slot list the
 * engine built for the current block.
 */
#include "core/engine/GlobalModulation.h"
#include "core/dsp/LfoShapeValue.h"
#include "core/engine/SynthEngine.h"

namespace GlobalModulation
{
namespace
{
template <typename ForEachSlot>
float sumFor (const SynthEngine& engine, ForEachSlot&& forEachSlot, int parameterIndex) noexcept
{
    float sum = 0.0f;
    forEachSlot ([&] (int source, int index, float amount)
    {
        // Per-voice sources are skipped here.
        if (isGlobalModSource (source) && index == parameterIndex)
            sum += amount * sourceValue (engine, source);
    });
    return sum;
}

float applied (const SynthEngine& engine, float sum, int parameterIndex) noexcept
{
    // A zero sum returns the stored raw value itself, with no round trip through the normalised
    // scale.
    if (sum == 0.0f)
        return engine.paramValues[parameterIndex];
    return normalisedToValue (parameterTable()[(size_t) parameterIndex], engine.paramNormalised[parameterIndex] + sum);
}
} // namespace

float sourceValue (const SynthEngine& engine, int source) noexcept
{
    if (! isGlobalModSource (source))
        return 0.0f;
    if (source == modModWheel)
        return engine.modWheel;
    if (source == modAftertouch)
        return engine.aftertouch;
    if (source >= modMacro1 && source <= modMacro4)
        return engine.paramValues[ParamIndex::macro1 + (source - modMacro1)];

    // Any source left after the checks above is a global LFO, indexed from modLfo1. A drawn shape
    // also reads that LFO's custom table.
    const int k = source - modLfo1;
    const auto shape = choiceOf<LfoWave> (engine.paramValues[ParamIndex::lfo1 + ParamIndex::lfoStride * k + ParamIndex::lfoShape]);
    return lfoShapeValue (shape, engine.lfoPhase[k], engine.lfoHeld[k], shape == LfoWave::drawn ? engine.lfoTable (k) : nullptr);
}

float offset (const SynthEngine& engine, int parameterIndex) noexcept
{
    return sumFor (engine, [&] (auto&& visit) { ModMatrix::forEachSlot (engine.paramValues, visit); }, parameterIndex);
}

float offset (const SynthEngine& engine, const ModMatrix::ActiveSlots& slots, int parameterIndex) noexcept
{
    return sumFor (engine, [&] (auto&& visit) { slots.forEach (visit); }, parameterIndex);
}

float modulatedValue (const SynthEngine& engine, int parameterIndex) noexcept
{
    return applied (engine, offset (engine, parameterIndex), parameterIndex);
}

float modulatedValue (const SynthEngine& engine, const ModMatrix::ActiveSlots& slots, int parameterIndex) noexcept
{
    return applied (engine, offset (engine, slots, parameterIndex), parameterIndex);
}
} // namespace GlobalModulation
