#include "core/engine/SynthEngine.h"
#include "core/engine/GlobalModulation.h"
#include "core/engine/ModMatrix.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr int fxStep = 64;
} // namespace

void SynthEngine::processEffects (float* left, float* right, int n, double ppqAtBlockStart)
{
    const auto& table = parameterTable();

    float sums[ParamIndex::fxCount];
    float values[ParamIndex::fxCount];

    FxContext ctx;
    ctx.values = values;
    ctx.sampleRate = (float) sampleRate;
    ctx.tempo = tempo;
    ctx.notes = noteStack;
    ctx.noteCount = std::clamp (noteStackCount, 0, maxHeldNotes);
    ctx.playing = hostPlaying;

    // The global sources stand still while the rack runs (the LFOs were advanced by the control
    // loop), so every 64-sample step of this block sees the same modulated values.
    std::fill (std::begin (sums), std::end (sums), 0.0f);
    for (int slot = 0; slot < ParamIndex::numModSlots; ++slot)
    {
        const int base = ParamIndex::modSlot1 + ParamIndex::modSlotStride * slot;
        const int source = ModMatrix::sourceId (paramValues[base + ParamIndex::modSrc]);
        if (! isGlobalModSource (source))
            continue;
        const int target = ModMatrix::destinationParameter (paramValues[base + ParamIndex::modDst]) - ParamIndex::fxFirst;
        if (target < 0 || target >= ParamIndex::fxCount)
            continue;
        sums[target] += GlobalModulation::sourceValue (*this, source) * paramValues[base + ParamIndex::modAmt];
    }
    std::copy (std::begin (sums), std::end (sums), fxModulation);

    for (int i = 0; i < ParamIndex::fxCount; ++i)
    {
        const int p = ParamIndex::fxFirst + i;
        values[i] = sums[i] == 0.0f ? paramValues[p] : normalisedToValue (table[(size_t) p], paramNormalised[p] + sums[i]);
    }

    for (int offset = 0; offset < n; offset += fxStep)
    {
        ctx.ppq = ppqAtBlockStart + (double) tempo * offset / 60.0 / sampleRate;
        fx.process (left + offset, right + offset, std::min (fxStep, n - offset), ctx);
    }
}
