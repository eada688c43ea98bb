/*
 * Starts every record with four empty macro labels and swaps records field by field without
 * copying.
 */
#include "presets/PresetInfo.h"

PresetInfo::PresetInfo()
{
    for (int i = 0; i < 4; ++i)
        macros.add ({});
}

void PresetInfo::swap (PresetInfo& other) noexcept
{
    name.swapWith (other.name);
    genre.swapWith (other.genre);
    category.swapWith (other.category);
    macros.swapWith (other.macros);
}
