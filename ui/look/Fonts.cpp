/*
 * Resolves the sans and mono family names once each, checking the installed typeface list for the
 * preferred face and falling back to the DejaVu one when it is absent. It then builds fonts of
 * either family at a height, bold or plain.
 */
#include "ui/look/Fonts.h"

namespace ui
{
namespace
{
juce::String resolveFamily (const char* preferred, const char* fallback)
{
    const auto installed = juce::Font::findAllTypefaceNames();
    return installed.contains (preferred) ? juce::String (preferred) : juce::String (fallback);
}

juce::Font fontOf (const juce::String& family, float height, bool bold)
{
    return juce::Font (family, height, bold ? juce::Font::bold : juce::Font::plain);
}
} // namespace

const juce::String& sansFamily()
{
    // A function-local static, so the installed typefaces are scanned on the first call only and
    // later calls return the same string.
    static const juce::String family = resolveFamily ("Segoe UI", "DejaVu Sans");
    return family;
}

const juce::String& monoFamily()
{
    static const juce::String family = resolveFamily ("Consolas", "DejaVu Sans Mono");
    return family;
}

juce::Font makeFont (float height, bool bold) { return fontOf (sansFamily(), height, bold); }

juce::Font makeMonoFont (float height, bool bold) { return fontOf (monoFamily(), height, bold); }
} // namespace ui
