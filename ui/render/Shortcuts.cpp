#include "ui/render/Shortcuts.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace ui
{
namespace
{
#ifndef ORBLITH_PLAIN_DRAWING_BY_DEFAULT
 #define ORBLITH_PLAIN_DRAWING_BY_DEFAULT 0
#endif

// The build's choice, unless the environment names one: set to anything but "0" or "", plain.
bool plainFromEnvironment() noexcept
{
    const char* value = std::getenv ("ORBLITH_PLAIN_DRAWING");
    if (value == nullptr)
        return ORBLITH_PLAIN_DRAWING_BY_DEFAULT != 0;
    return *value != '\0' && std::strcmp (value, "0") != 0;
}

std::atomic<bool>& plain() noexcept
{
    // Read once, the first time anyone asks.
    static std::atomic<bool> value { plainFromEnvironment() };
    return value;
}
} // namespace

bool plainDrawing() noexcept { return plain().load (std::memory_order_relaxed); }

void setPlainDrawing (bool shouldBePlain) noexcept { plain().store (shouldBePlain, std::memory_order_relaxed); }
} // namespace ui
