/*
 * Draws neon glows by layering. A path is stroked five times, from the widest and faintest halo to
 * a thin white core. A dot is drawn as a radial halo, a solid disc and a white centre.
 */
#include "ui/look/Glow.h"

#include "ui/look/Palette.h"

#include <algorithm>

namespace ui
{
void drawGlowPath (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float width, float intensity)
{
    // With nothing to draw or nothing visible, all five strokes are skipped.
    if (path.isEmpty() || g.getClipBounds().isEmpty())
        return;

    struct Pass
    {
        float alphaScale, alphaOffset, widthScale;
        bool white;
    };
    // Passes are drawn in order, so each narrower and brighter stroke lands over the wider ones;
    // the last pass is white at a third of the width.
    static constexpr Pass passes[] = {
        { 0.06f, 0.0f, 6.0f, false },
        { 0.14f, 0.0f, 3.2f, false },
        { 0.32f, 0.0f, 1.8f, false },
        { 0.90f, 0.1f, 1.0f, false },
        { 0.35f, 0.0f, 0.35f, true },
    };

    for (const auto& pass : passes)
    {
        const auto base = pass.white ? juce::Colours::white : colour;
        // Alpha is scale times intensity plus offset, capped at 1. At intensity 1.2 the fourth
        // pass gives 0.9 * 1.2 + 0.1 = 1.18, which is capped to 1.0; alpha() floors negatives at
        // 0.
        g.setColour (alpha (base, std::min (1.0f, pass.alphaScale * intensity + pass.alphaOffset)));
        g.strokePath (path, juce::PathStrokeType (pass.widthScale * width, juce::PathStrokeType::curved,
                                                  juce::PathStrokeType::rounded));
    }
}

void drawGlowDot (juce::Graphics& g, juce::Point<float> centre, juce::Colour colour, float radius)
{
    // A negative radius becomes zero, which leaves every ellipse empty.
    const float r = std::max (0.0f, radius);
    g.setGradientFill (juce::ColourGradient (colour.withAlpha ((juce::uint8) 0x8C), centre,
                                             colour.withAlpha ((juce::uint8) 0x00), centre.translated (4.0f * r, 0.0f), true));
    g.fillEllipse (centre.x - 4.0f * r, centre.y - 4.0f * r, 8.0f * r, 8.0f * r);

    g.setColour (colour);
    g.fillEllipse (centre.x - r, centre.y - r, 2.0f * r, 2.0f * r);

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xCC));
    g.fillEllipse (centre.x - 0.5f * r, centre.y - 0.5f * r, r, r);
}
} // namespace ui
