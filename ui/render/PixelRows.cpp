// Compiled once per instruction set: Highway includes this file again for every target it builds.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "ui/render/PixelRows.cpp"
#include <hwy/foreach_target.h>   // must come before highway.h

#include <hwy/highway.h>

#include "ui/render/PixelRows.h"

HWY_BEFORE_NAMESPACE();
namespace pixelrows
{
namespace HWY_NAMESPACE
{
namespace hn = hwy::HWY_NAMESPACE;

void ExpandRgbToArgb (const std::uint8_t* HWY_RESTRICT rgb, std::uint8_t* HWY_RESTRICT argb, size_t pixels)
{
    const hn::ScalableTag<std::uint8_t> d;
    const size_t step = hn::Lanes (d);
    const auto opaque = hn::Set (d, (std::uint8_t) 0xFF);
    size_t i = 0;
    for (; i + step <= pixels; i += step)
    {
        hn::Vec<decltype (d)> b, g, r;
        hn::LoadInterleaved3 (d, rgb + 3 * i, b, g, r);
        hn::StoreInterleaved4 (b, g, r, opaque, d, argb + 4 * i);
    }
    for (; i < pixels; ++i)
    {
        argb[4 * i] = rgb[3 * i];
        argb[4 * i + 1] = rgb[3 * i + 1];
        argb[4 * i + 2] = rgb[3 * i + 2];
        argb[4 * i + 3] = 0xFF;
    }
}
} // namespace HWY_NAMESPACE
} // namespace pixelrows
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace pixelrows
{
HWY_EXPORT (ExpandRgbToArgb);
} // namespace pixelrows

namespace ui
{
void expandRgbToArgb (const std::uint8_t* rgb, std::uint8_t* argb, size_t pixels) noexcept
{
    HWY_DYNAMIC_DISPATCH (pixelrows::ExpandRgbToArgb) (rgb, argb, pixels);
}
} // namespace ui
#endif
