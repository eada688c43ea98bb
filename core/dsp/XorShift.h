#pragma once

#include <cstdint>

// The synth core's random numbers: 32-bit xorshift. The engine and the effects rack each own one
// state, seeded with xorshiftSeed, shared in drawing order by everything that draws from it.
constexpr uint32_t xorshiftSeed = 0x9E3779B9u;

inline uint32_t xorshiftNext (uint32_t& state) noexcept
{
    uint32_t x = state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state = x;
    return x;
}

// [0, 1)
inline float xorshiftUnit (uint32_t& state) noexcept
{
    return (float) (xorshiftNext (state) >> 8) * (1.0f / 16777216.0f);
}

// [-1, 1)
inline float xorshiftBipolar (uint32_t& state) noexcept
{
    return xorshiftUnit (state) * 2.0f - 1.0f;
}
