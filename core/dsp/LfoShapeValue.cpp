#include "core/dsp/LfoShapeValue.h"

#include <cmath>

float lfoShapeValue (int shape, float p, float held, const float* table) noexcept
{
    switch (shape)
    {
        case 0: return std::sin (2.0f * 3.14159265358979f * p);
        case 1: return p < 0.25f ? 4.0f * p : (p < 0.75f ? 2.0f - 4.0f * p : 4.0f * p - 4.0f);
        case 2: return 2.0f * p - 1.0f;
        case 3: return 1.0f - 2.0f * p;
        case 4: return p < 0.5f ? 1.0f : -1.0f;
        case 5: return held;
        case 6:
        {
            if (table == nullptr)
                return 0.0f;
            const float x = 256.0f * p;
            int i = (int) x;
            i = i < 0 ? 0 : (i > 255 ? 255 : i);
            const float f = x - (float) i;
            return table[i] + (table[(i + 1) & 255] - table[i]) * f;
        }
        default: return 0.0f;
    }
}
