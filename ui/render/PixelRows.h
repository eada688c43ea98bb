#pragma once

#include <cstddef>
#include <cstdint>

namespace ui
{
// Opaque RGB pixels (the framework's three-byte order) written as opaque ARGB pixels (its
// four-byte order): blue, green and red carried over, alpha 255. Vectorised for the machine.
void expandRgbToArgb (const std::uint8_t* rgb, std::uint8_t* argb, size_t pixels) noexcept;
} // namespace ui
