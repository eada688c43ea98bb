/*
 * Evaluates one LFO waveform at a phase by switching on the shape. The fixed shapes are
 * closed-form, and the drawn one reads its table with linear interpolation.
 */
#include "core/dsp/LfoShapeValue.h"

#include "core/dsp/FastMath.h"

#include <cmath>

float lfoShapeValue (LfoWave shape, float p, float held, const float* table) noexcept
{
    switch (shape)
    {
        case LfoWave::sine: return fastmath::sin2pi (p);
        // Starts at 0, reaches 1 at p = 0.25 and -1 at 0.75, and is back at 0 at p = 1.
        case LfoWave::triangle: return p < 0.25f ? 4.0f * p : (p < 0.75f ? 2.0f - 4.0f * p : 4.0f * p - 4.0f);
        case LfoWave::sawUp: return 2.0f * p - 1.0f;
        case LfoWave::sawDown: return 1.0f - 2.0f * p;
        case LfoWave::square: return p < 0.5f ? 1.0f : -1.0f;
        case LfoWave::sampleHold: return held;
        case LfoWave::drawn:
        {
            if (table == nullptr)
                return 0.0f;
            // The index is 256 p, so p = 0.5 reads entry 128. Entry 255 blends toward entry 0
            // through the & 255 wrap, which closes the cycle.
            const float x = 256.0f * p;
            int i = (int) x;
            i = i < 0 ? 0 : (i > 255 ? 255 : i);
            const float f = x - (float) i;
            return table[i] + (table[(i + 1) & 255] - table[i]) * f;
        }
        default: return 0.0f;
    }
}
