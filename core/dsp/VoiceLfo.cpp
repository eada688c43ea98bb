#include "core/dsp/VoiceLfo.h"
#include "core/dsp/LfoShapeValue.h"
#include "core/dsp/XorShift.h"

#include <cmath>

void VoiceLfo::advance (LfoWave newShape, float rateHz, bool oneShot, int n, float sampleRate, const float* table,
                        uint32_t& rng) noexcept
{
    shape = newShape;
    if (! finished)
    {
        phase += (float) n * rateHz / sampleRate;
        if (phase >= 1.0f)
        {
            if (oneShot)
            {
                phase = 0.9999f;
                finished = true;
            }
            else
            {
                phase -= std::floor (phase);
                held = xorshiftBipolar (rng);
            }
        }
        if (! (phase >= 0.0f && phase < 1.0f))   // a non-finite rate never leaves the phase out of range
            phase = 0.0f;
    }
    value = lfoShapeValue (shape, phase, held, table);
}
