/*
 * Applies the global modulation sources to the effect rack's parameters, then runs the rack over
 * the block. Slots with a global source and an effect target are summed once and kept in
 * fxModulation. The resulting values reach fx.process through FxContext, in chunks of effectStep
 * samples.
 */
#include "core/engine/GlobalModulation.h"
#include "core/engine/ModMatrix.h"
#include "core/engine/SynthEngine.h"

#include <algorithm>
#include <iterator>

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
    // loop), so every step of this block sees the same modulated values.
    std::fill (std::begin (sums), std::end (sums), 0.0f);
    ModMatrix::forEachSlot (paramValues, [&] (int source, int index, float amount)
    {
        const int target = index - ParamIndex::fxFirst;
        if (isGlobalModSource (source) && target >= 0 && target < ParamIndex::fxCount)
            sums[target] += GlobalModulation::sourceValue (*this, source) * amount;
    });
    std::copy (std::begin (sums), std::end (sums), fxModulation);

    for (int i = 0; i < ParamIndex::fxCount; ++i)
    {
        const int p = ParamIndex::fxFirst + i;
        // An unmodulated parameter keeps its plain value; a modulated one adds the sum in
        // normalised units and maps back through its table entry.
        values[i] = sums[i] == 0.0f ? paramValues[p] : normalisedToValue (table[(size_t) p], paramNormalised[p] + sums[i]);
    }

    for (int offset = 0; offset < n; offset += effectStep)
    {
        // ppq advances with each chunk: at 120 BPM and 48 kHz, offset 480 adds 120 × 480 / 60 /
        // 48000 = 0.02 beats.
        ctx.ppq = ppqAtBlockStart + (double) tempo * offset / 60.0 / sampleRate;
        fx.process (left + offset, right + offset, std::min (effectStep, n - offset), ctx);
    }
}
