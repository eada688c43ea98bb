// Compiled once per instruction set: Highway includes this file again for every target it builds.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "core/wavetable/LevelKernel.cpp"
#include <hwy/foreach_target.h>   // must come before highway.h

#include <hwy/cache_control.h>
#include <hwy/highway.h>

#include "core/wavetable/LevelKernel.h"

#include <algorithm>
#include <cstdint>
#include <cmath>

HWY_BEFORE_NAMESPACE();
namespace levelkernel
{
namespace HWY_NAMESPACE
{
namespace hn = hwy::HWY_NAMESPACE;

void Divide (const float* HWY_RESTRICT from, float* HWY_RESTRICT to, size_t count, float divisor)
{
    const hn::ScalableTag<float> d;
    const size_t step = hn::Lanes (d);
    const auto v = hn::Set (d, divisor);
    size_t i = 0;
    // Up to the first sample on a register boundary one at a time; from there the quotients go
    // straight to memory, past the cache: a table is written once and not read here again, so
    // its lines are not fetched first.
    while (i < count && reinterpret_cast<uintptr_t> (to + i) % (step * sizeof (float)) != 0)
    {
        to[i] = from[i] / divisor;
        ++i;
    }
    for (; i + step <= count; i += step)
        hn::Stream (hn::Div (hn::LoadU (d, from + i), v), d, to + i);
    for (; i < count; ++i)
        to[i] = from[i] / divisor;
}

float LargestMagnitude (const float* HWY_RESTRICT x, size_t count)
{
    const hn::ScalableTag<float> d;
    const size_t step = hn::Lanes (d);
    // Per lane the same choice as std::max (largest, |x|): |x| only if largest < |x|.
    auto largest = hn::Zero (d);
    size_t i = 0;
    for (; i + step <= count; i += step)
    {
        const auto a = hn::Abs (hn::LoadU (d, x + i));
        largest = hn::IfThenElse (hn::Lt (largest, a), a, largest);
    }
    // No lane holds a NaN, so the order the lanes are compared in does not matter.
    float result = hn::GetLane (hn::MaxOfLanes (d, largest));
    for (; i < count; ++i)
        result = std::max (result, std::abs (x[i]));
    return result;
}

void SplitToFloat (const double* HWY_RESTRICT pairs, float* HWY_RESTRICT re, float* HWY_RESTRICT im, size_t count)
{
    size_t i = 0;
#if HWY_TARGET != HWY_EMU128 && HWY_TARGET != HWY_SCALAR
    // (The emulated targets clamp what lies beyond float's range instead of rounding it to an
    // infinity as the cast does, so they take the scalar loop.)
    const hn::ScalableTag<double> d;
    const hn::Rebind<float, decltype (d)> f;
    const size_t step = hn::Lanes (d);
    for (; i + step <= count; i += step)
    {
        hn::Vec<decltype (d)> a, b;
        hn::LoadInterleaved2 (d, pairs + 2 * i, a, b);
        hn::StoreU (hn::DemoteTo (f, a), f, re + i);
        if (im != nullptr)
            hn::StoreU (hn::DemoteTo (f, b), f, im + i);
    }
#endif
    for (; i < count; ++i)
    {
        re[i] = (float) pairs[2 * i];
        if (im != nullptr)
            im[i] = (float) pairs[2 * i + 1];
    }
}
} // namespace HWY_NAMESPACE
} // namespace levelkernel
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace levelkernel
{
HWY_EXPORT (Divide);
HWY_EXPORT (LargestMagnitude);
HWY_EXPORT (SplitToFloat);

void divide (const float* from, float* to, size_t count, float divisor) noexcept
{
    HWY_DYNAMIC_DISPATCH (Divide) (from, to, count, divisor);
}

void finishWrites() noexcept
{
    hwy::FlushStream();
}

float largestMagnitude (const float* x, size_t count) noexcept
{
    return HWY_DYNAMIC_DISPATCH (LargestMagnitude) (x, count);
}

void splitToFloat (const double* pairs, float* re, float* im, size_t count) noexcept
{
    HWY_DYNAMIC_DISPATCH (SplitToFloat) (pairs, re, im, count);
}
} // namespace levelkernel
#endif
