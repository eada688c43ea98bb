/*
 * Computes the effect parameters once for all voices and runs the effect rack over the block in
 * 64-sample steps. At the start of each step, every modulation slot whose source is global and
 * whose destination is an effect parameter adds its value times its amount to that parameter's
 * sum. The sums are published in fxModulation. Each effect parameter then takes its plain value,
 * or its normalised value plus the sum mapped back to a value. The FxContext points at the values
 * array and carries the step's host position, so fx.process sees the values for that step.
 */
#include "core/SynthEngine.h"
#include "core/LfoShapeValue.h"
#include "core/ModSource.h"

#include <algorithm>
#include <iterator>

namespace
{
// Modulation is refreshed once per step, so a 256-sample block makes four rack calls; the last
// call of a 200-sample block gets 200 - 192 = 8 samples.
constexpr int fxStep = 64;

// Value of a source that is the same for every voice. The global LFOs are read where the block's
// control loop left them; they are not advanced here.
float globalSourceValue (const SynthEngine& engine, int source) noexcept
{
    if (source >= modLfo1 && source <= modLfo8)
    {
        // k picks the LFO's parameter block and its phase, hold and table state, so modLfo3 reads
        // block lfo1 + 2 × lfoStride.
        const int k = source - modLfo1;
        const int shape = (int) engine.paramValues[ParamIndex::lfo1 + ParamIndex::lfoStride * k + ParamIndex::lfoShape];
        return lfoShapeValue (shape, engine.lfoPhase[k], engine.lfoHeld[k], engine.lfoTable (k));
    }
    if (source == modModWheel)
        return engine.modWheel;
    if (source == modAftertouch)
        return engine.aftertouch;
    if (source >= modMacro1 && source <= modMacro4)
        return engine.paramValues[ParamIndex::macro1 + (source - modMacro1)];
    return 0.0f;
}
} // namespace

void SynthEngine::processEffects (float* left, float* right, int n, double ppqAtBlockStart)
{
    const auto& table = parameterTable();
    const auto& destinations = modDestinationTable();
    const int numDestinations = (int) destinations.size();

    float sums[ParamIndex::fxCount];
    float values[ParamIndex::fxCount];

    FxContext ctx;
    ctx.values = values;
    ctx.sampleRate = (float) sampleRate;
    ctx.tempo = tempo;
    ctx.notes = noteStack;
    // Clamped so the effects never read past the held-note stack, even if the count is negative or
    // too large.
    ctx.noteCount = std::clamp (noteStackCount, 0, maxHeldNotes);
    ctx.playing = hostPlaying;

    for (int offset = 0; offset < n; offset += fxStep)
    {
        std::fill (std::begin (sums), std::end (sums), 0.0f);

        for (int slot = 0; slot < ParamIndex::numModSlots; ++slot)
        {
            const int base = ParamIndex::modSlot1 + ParamIndex::modSlotStride * slot;
            const int source = (int) paramValues[base + ParamIndex::modSrc];
            // Per-voice sources such as envelopes or velocity have no single value here, so their
            // slots are ignored.
            if (! isGlobalModSource (source))
                continue;
            const int destination = (int) paramValues[base + ParamIndex::modDst];
            // Choice 0 is no destination, and a choice outside the table is skipped rather than
            // read out of range.
            if (destination <= 0 || destination >= numDestinations)
                continue;
            // Subtracting fxFirst turns a parameter index into a position in sums; destinations
            // outside the effect range are dropped.
            const int target = destinations[(size_t) destination] - ParamIndex::fxFirst;
            if (target < 0 || target >= ParamIndex::fxCount)
                continue;
            sums[target] += globalSourceValue (*this, source) * paramValues[base + ParamIndex::modAmt];
        }

        std::copy (std::begin (sums), std::end (sums), fxModulation);

        for (int i = 0; i < ParamIndex::fxCount; ++i)
        {
            const int p = ParamIndex::fxFirst + i;
            // Unmodulated parameters keep their exact value, which avoids a round trip through the
            // normalised range.
            values[i] = sums[i] == 0.0f ? paramValues[p]
                                        : normalisedToValue (table[(size_t) p], paramNormalised[p] + sums[i]);
        }

        // Host position of this step in beats: tempo / 60 beats per second times offset /
        // sampleRate seconds. At 120 BPM, offset 64 and 48 kHz, that is 120 × 64 / 60 / 48000 ≈
        // 0.00267 beats past the block start.
        ctx.ppq = ppqAtBlockStart + (double) tempo * offset / 60.0 / sampleRate;
        fx.process (left + offset, right + offset, std::min (fxStep, n - offset), ctx);
    }
}
