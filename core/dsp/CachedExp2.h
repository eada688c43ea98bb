#pragma once

#include <cmath>
#include <limits>

// 2^x, worked out again only when x changes: for the per-step exponentials of a voice (pitch to
// frequency, key tracking) that stay put while a note holds.
struct CachedExp2
{
    float argument = std::numeric_limits<float>::quiet_NaN();
    float value = 1.0f;

    float operator() (float x) noexcept
    {
        if (x != argument)
        {
            argument = x;
            value = std::exp2 (x);
        }
        return value;
    }
};
