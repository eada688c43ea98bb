/*
 * Moves a voice LFO's phase once per control sub-block and works out its shape value either at
 * once (advance) or only when it is read (advanceUnread, then currentValue). Both go through
 * movePhase, so the phase and the draws from the shared rng are the same whether or not anything
 * reads the LFO.
 */
#include "core/dsp/VoiceLfo.h"
#include "core/dsp/LfoShapeValue.h"
#include "core/dsp/XorShift.h"

#include <cmath>

void VoiceLfo::advance (LfoWave newShape, float rateHz, bool oneShot, int n, float sampleRate, const float* table,
                        uint32_t& rng) noexcept
{
    shape = newShape;
    movePhase (rateHz, oneShot, n, sampleRate, rng);
    value = lfoShapeValue (shape, phase, held, table);
    valueStale = false;
}

void VoiceLfo::advanceUnread (LfoWave newShape, float rateHz, bool oneShot, int n, float sampleRate,
                              const float* table, uint32_t& rng) noexcept
{
    shape = newShape;
    movePhase (rateHz, oneShot, n, sampleRate, rng);
    staleTable = table;
    valueStale = true;
}

float VoiceLfo::currentValue() noexcept
{
    if (valueStale)
    {
        value = lfoShapeValue (shape, phase, held, staleTable);
        valueStale = false;
    }
    return value;
}

void VoiceLfo::movePhase (float rateHz, bool oneShot, int n, float sampleRate, uint32_t& rng) noexcept
{
    if (! finished)
    {
        // The step is n samples' worth of cycles: n 16 at 3 Hz and 48 kHz moves the phase by
        // 0.001.
        phase += (float) n * rateHz / sampleRate;
        if (phase >= 1.0f)
        {
            if (oneShot)
            {
                // Parks inside [0, 1) and draws nothing from rng, so a finished one-shot no longer
                // takes numbers from the shared sequence.
                phase = 0.9999f;
                finished = true;
            }
            else
            {
                // Keeps only the fraction even if the step spans several cycles (2.3 becomes 0.3),
                // but draws just one held value for that step.
                phase -= std::floor (phase);
                held = xorshiftBipolar (rng);
            }
        }
        if (! (phase >= 0.0f && phase < 1.0f))   // a non-finite rate never leaves the phase out of range
            phase = 0.0f;
    }
}
