#pragma once

#include "core/Parameters.h"
#include "core/effects/FxContext.h"
#include "core/effects/FxRack.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The 67 effect parameter values of one step, starting from the parameter defaults (every
// effect off), with a context around them.
struct FxParams
{
    float values[ParamIndex::fxCount] {};
    int notes[8] {};
    FxContext ctx;

    explicit FxParams (float sampleRate = 48000.0f)
    {
        const auto& table = parameterTable();
        for (int i = 0; i < ParamIndex::fxCount; ++i)
            values[i] = table[(size_t) (ParamIndex::fxFirst + i)].defaultValue;
        ctx.values = values;
        ctx.notes = notes;
        ctx.sampleRate = sampleRate;
    }

    FxParams& set (const char* id, float value)
    {
        values[parameterIndexOf (id) - ParamIndex::fxFirst] = value;
        return *this;
    }

    float get (const char* id) const { return values[parameterIndexOf (id) - ParamIndex::fxFirst]; }

    FxParams& hold (std::initializer_list<int> held)
    {
        ctx.noteCount = 0;
        for (int n : held)
            notes[ctx.noteCount++] = n;
        return *this;
    }
};

// Runs the rack over whole buffers in steps of at most 64 samples.
inline void runRack (FxRack& rack, std::vector<float>& left, std::vector<float>& right, const FxContext& ctx)
{
    const int n = (int) left.size();
    for (int offset = 0; offset < n; offset += 64)
        rack.process (left.data() + offset, right.data() + offset, std::min (64, n - offset), ctx);
}

// Deterministic white noise in [-amplitude, amplitude).
inline std::vector<float> testNoise (int n, float amplitude, uint32_t seed = 12345u)
{
    std::vector<float> out ((size_t) n);
    for (auto& x : out)
    {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        x = amplitude * ((float) (seed >> 8) / 8388608.0f - 1.0f);
    }
    return out;
}

inline std::vector<float> testSine (int n, float frequency, float sampleRate, float amplitude = 1.0f)
{
    std::vector<float> out ((size_t) n);
    for (int i = 0; i < n; ++i)
        out[(size_t) i] = amplitude * (float) std::sin (2.0 * M_PI * frequency * i / sampleRate);
    return out;
}

inline double rmsOf (const std::vector<float>& x, int from, int to)
{
    double sum = 0.0;
    for (int i = from; i < to; ++i)
        sum += (double) x[(size_t) i] * x[(size_t) i];
    return std::sqrt (sum / std::max (1, to - from));
}

inline double toDb (double gain) { return 20.0 * std::log10 (gain); }
