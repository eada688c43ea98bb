/*
 * Draws the two background surfaces, each filled first and then detailed over it. A panel gets a
 * translucent vertical gradient, a diagonal outline from the accent to magenta, a faint highlight
 * line under its top edge and accent brackets at its four corners. A display screen gets a
 * translucent dark fill, a faint cyan grid every 24 pixels and a thin white edge. Neither keeps
 * state between calls.
 */
#include "ui/look/Surfaces.h"

#include "ui/look/Palette.h"

#include <algorithm>

namespace ui
{
void drawPanel (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour accent)
{
    const float x = area.getX(), y = area.getY(), right = area.getRight(), bottom = area.getBottom();
    constexpr float corner = 10.0f;

    g.setGradientFill (juce::ColourGradient (Palette::panel.withAlpha ((juce::uint8) 0xC7), x, y,
                                             Palette::panelDark.withAlpha ((juce::uint8) 0x9E), x, bottom, false));
    g.fillRoundedRectangle (area, corner);

    juce::ColourGradient outline (accent.withAlpha ((juce::uint8) 0x73), x, y,
                                  Palette::magenta.withAlpha ((juce::uint8) 0x2E), right, bottom, false);
    // The middle stop is a near-transparent white, so the outline fades between the accent corner
    // and the magenta corner.
    outline.addColour (0.5, juce::Colours::white.withAlpha ((juce::uint8) 0x0D));
    g.setGradientFill (outline);
    // The outline is inset half a pixel so the 1-pixel stroke lies inside the area; std::max stops
    // tiny areas from giving negative sizes.
    g.drawRoundedRectangle (x + 0.5f, y + 0.5f, std::max (0.0f, area.getWidth() - 1.0f),
                            std::max (0.0f, area.getHeight() - 1.0f), corner, 1.0f);

    // The highlight line appears only when the area is wider than 20 pixels, spanning from 10 in
    // on each side just under the top edge, snapped to a whole pixel.
    if (right - 10.0f > x + 10.0f)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x0F));
        g.fillRect (juce::Rectangle<float> (x + 10.0f, (float) (int) (y + 1.5f), (right - 10.0f) - (x + 10.0f), 1.0f));
    }

    // Four L-shaped brackets, 9 pixels per arm, each 3 pixels in from its corner.
    juce::Path brackets;
    brackets.startNewSubPath (x + 3.0f, y + 12.0f);
    brackets.lineTo (x + 3.0f, y + 3.0f);
    brackets.lineTo (x + 12.0f, y + 3.0f);
    brackets.startNewSubPath (right - 12.0f, y + 3.0f);
    brackets.lineTo (right - 3.0f, y + 3.0f);
    brackets.lineTo (right - 3.0f, y + 12.0f);
    brackets.startNewSubPath (x + 3.0f, bottom - 12.0f);
    brackets.lineTo (x + 3.0f, bottom - 3.0f);
    brackets.lineTo (x + 12.0f, bottom - 3.0f);
    brackets.startNewSubPath (right - 12.0f, bottom - 3.0f);
    brackets.lineTo (right - 3.0f, bottom - 3.0f);
    brackets.lineTo (right - 3.0f, bottom - 12.0f);
    g.setColour (accent.withAlpha ((juce::uint8) 0xCC));
    g.strokePath (brackets, juce::PathStrokeType (1.4f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void drawDisplayScreen (juce::Graphics& g, juce::Rectangle<float> area)
{
    const float x = area.getX(), y = area.getY(), right = area.getRight(), bottom = area.getBottom();
    constexpr float corner = 6.0f;

    g.setColour (KitColours::screenFill);
    g.fillRoundedRectangle (area, corner);

    g.setColour (Palette::cyan.withAlpha ((juce::uint8) 0x0D));
    // Vertical lines fall at x + 12, x + 36 and so on while left of the right edge, each snapped
    // to a whole pixel and inset 2 from top and bottom. A 60-wide area at x = 0 gets lines at 12
    // and 36.
    for (int k = 0;; ++k)
    {
        const float lineX = (float) (int) (x + 12.0f + 24.0f * (float) k);
        if (! (lineX < right))
            break;
        // When the area is 4 or fewer pixels tall the line is skipped, but the loop still runs on
        // to the right edge.
        if (bottom - 2.0f > y + 2.0f)
            g.fillRect (juce::Rectangle<float> (lineX, y + 2.0f, 1.0f, (bottom - 2.0f) - (y + 2.0f)));
    }
    // Horizontal lines follow the same rule down the height.
    for (int k = 0;; ++k)
    {
        const float lineY = (float) (int) (y + 12.0f + 24.0f * (float) k);
        if (! (lineY < bottom))
            break;
        if (right - 2.0f > x + 2.0f)
            g.fillRect (juce::Rectangle<float> (x + 2.0f, lineY, (right - 2.0f) - (x + 2.0f), 1.0f));
    }

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x0F));
    g.drawRoundedRectangle (area, corner, 1.0f);
}
} // namespace ui
