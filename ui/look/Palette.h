#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ui
{
// The editor's ten colours. Text in `text` or `textDim` reads at 4.5:1 or better on every surface
// of the editor (the background, panels, display screens, menus and dialogs).
namespace Palette
{
inline const juce::Colour background { 0xFF05060B };
inline const juce::Colour text { 0xFFD6DCFF };
inline const juce::Colour magenta { 0xFFFF2BD6 };
inline const juce::Colour violet { 0xFF8A5CFF };
inline const juce::Colour cyan { 0xFF1FF4FF };
inline const juce::Colour panel { 0xFF111528 };
inline const juce::Colour lime { 0xFF9DFF5C };
inline const juce::Colour panelDark { 0xFF0B0E1A };
inline const juce::Colour outline { 0xFF1C2238 };
inline const juce::Colour textDim { 0xFF8187A3 };
} // namespace Palette

// Fixed colours of single elements, outside the palette.
namespace KitColours
{
inline const juce::Colour amber { 0xFFFFB84D };             // sources without a family colour
inline const juce::Colour comboFill { 0xE6070912 };         // combo box pill
inline const juce::Colour fieldFill { 0xFF070912 };         // text fields: search, dialogs, file choosers
inline const juce::Colour popupFill { 0xF00A0D1A };         // popup menus and tooltips
inline const juce::Colour screenFill { 0xD903040A };        // display screens
inline const juce::Colour knobBodyLight { 0xFF252B45 };     // knob body, lit side
inline const juce::Colour knobBodyDark { 0xFF080A14 };      // knob body, shaded side
} // namespace KitColours

// The colour with its alpha replaced by a fraction, limited to 0..1 first (NaN counts as 0), so
// computed intensities never trip the framework's range check.
inline juce::Colour alpha (juce::Colour colour, float fraction) noexcept
{
    const float limited = fraction > 0.0f ? (fraction < 1.0f ? fraction : 1.0f) : 0.0f;
    return colour.withAlpha (limited);
}
} // namespace ui
