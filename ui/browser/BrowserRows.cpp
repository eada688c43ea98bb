/*
 * Paints the preset browser's list rows straight into a Graphics context, at fixed pixel offsets,
 * with no state of their own. A preset row takes its drawn width from presetRowDrawWidth and puts
 * its rating stars and audition button at the zone starts that PresetRowZones gives, so those
 * positions come from one place. Both kinds of row keep a two-pixel margin above and below.
 * Favourite and rating stars are made by makeStar, filled when on and only outlined when off.
 */
#include "ui/browser/BrowserRows.h"

#include "ui/browser/PresetRowZones.h"
#include "ui/look/Fonts.h"
#include "ui/look/Glow.h"
#include "ui/look/KernedText.h"
#include "ui/look/Palette.h"

#include <algorithm>

namespace ui
{
namespace
{
// Draws the star either filled with `fill` or stroked with `outline` at `outlineWidth`, never
// both, so an off star shows only its outline.
void paintStar (juce::Graphics& g, juce::Point<float> centre, float inner, float outer, bool filled,
                juce::Colour fill, juce::Colour outline, float outlineWidth)
{
    const auto star = makeStar (centre, inner, outer);
    if (filled)
    {
        g.setColour (fill);
        g.fillPath (star);
    }
    else
    {
        g.setColour (outline);
        g.strokePath (star, juce::PathStrokeType (outlineWidth));
    }
}
} // namespace

juce::Path makeStar (juce::Point<float> centre, float innerRadius, float outerRadius)
{
    juce::Path star;
    star.addStar (centre, 5, innerRadius, outerRadius, 0.0f);
    return star;
}

void paintPresetRow (juce::Graphics& g, const PresetEntry& entry, const PresetRowState& state, int width, int height)
{
    const float w = presetRowDrawWidth (width);
    // The band is the row minus 2 px top and bottom; a row under 4 px tall gets zero height
    // instead of a negative one. Example: height 28 gives h 24 and cy 14.
    const float h = (float) std::max (0, height - 4);
    const float cy = 2.0f + h / 2.0f;

    // Alternate rows get white at 0.015 (odd) or 0.035 (even); the current preset's cyan wash
    // replaces that shade.
    g.setColour (state.current ? alpha (Palette::cyan, 0.18f)
                               : alpha (juce::Colours::white, state.rowNumber % 2 != 0 ? 0.015f : 0.035f));
    g.fillRoundedRectangle (3.0f, 2.0f, w, h, 5.0f);

    if (state.current)
    {
        juce::Path marker;
        marker.startNewSubPath (5.0f, 6.0f);
        // The marker runs down the left edge from y 6 to 2 px above the band's bottom.
        marker.lineTo (5.0f, h - 2.0f);
        drawGlowPath (g, marker, Palette::cyan, 2.0f, 1.0f);
    }

    paintStar (g, { 18.0f, cy }, 3.2f, 7.5f, state.favourite, favouriteStarColour, alpha (Palette::textDim, 0.5f), 1.0f);

    g.setColour (state.current || state.selected ? juce::Colours::white : Palette::text);
    g.setFont (makeFont (14.0f, state.current));
    // The name takes 34% of the drawn width from x 35 and the genre starts at 39% plus 3, leaving
    // a gap between them; both end in an ellipsis when too long.
    g.drawText (entry.name, juce::Rectangle<float> (35.0f, 2.0f, 0.34f * w, h), juce::Justification::centredLeft, true);

    g.setColour (Palette::textDim.brighter (0.3f));
    g.setFont (makeFont (12.0f, false));
    g.drawText (entry.genre, juce::Rectangle<float> (0.39f * w + 3.0f, 2.0f, 0.2f * w, h), juce::Justification::centredLeft, true);

    // One star per ratingCellWidth from the rating zone's start plus 8; the first state.rating are
    // filled, so a rating above ratingStarCount fills all of them and a negative one fills none.
    for (int i = 0; i < ratingStarCount; ++i)
        paintStar (g, { ratingZoneStart (w) + 8.0f + ratingCellWidth * (float) i, cy }, 2.4f, 5.6f, i < state.rating,
                   Palette::cyan, alpha (Palette::textDim, 0.35f), 0.8f);

    const float playLeft = auditionZoneStart (w);
    g.setColour (alpha (Palette::cyan, 0.15f));
    g.fillRoundedRectangle (playLeft, cy - 9.0f, auditionButtonWidth, 18.0f, 9.0f);
    // The triangle points right, its centre 13 px into the button.
    const float cx = playLeft + 13.0f;
    juce::Path play;
    play.addTriangle (cx - 3.0f, cy - 5.0f, cx - 3.0f, cy + 5.0f, cx + 5.0f, cy);
    g.setColour (Palette::cyan);
    g.fillPath (play);

    // The pill starts at 75% of the width, 84 px wide, and sits 5 px inside the band at top and
    // bottom (y 7, height h - 10).
    const juce::Rectangle<float> pill (0.75f * w + 3.0f, 7.0f, 84.0f, std::max (0.0f, h - 10.0f));
    g.setColour (alpha (Palette::violet, 0.18f));
    g.fillRoundedRectangle (pill, pill.getHeight() / 2.0f);
    g.setColour (Palette::violet.brighter (0.4f));
    drawKernedText (g, entry.category, pill, juce::Justification::centred, 9.0f, 0.15f, true);

    // The "USER" text is right-aligned 12 px before the row's right edge and is not shortened.
    if (! entry.isFactory)
    {
        g.setColour (Palette::lime);
        g.setFont (makeMonoFont (10.0f));
        g.drawText ("USER", juce::Rectangle<float> (3.0f, 2.0f, std::max (0.0f, w - 12.0f), h),
                    juce::Justification::centredRight, false);
    }
}

void paintGenreRow (juce::Graphics& g, const juce::String& genre, bool selected, int width, int height)
{
    // Genre rows use the whole given size, unlike preset rows, which take their width from
    // presetRowDrawWidth.
    const float w = (float) width, h = (float) height;
    if (selected)
    {
        g.setColour (alpha (Palette::cyan, 0.16f));
        // The wash sits 4 px in from each side and 2 px from top and bottom; the 3 px cyan bar
        // lies on its left edge.
        g.fillRoundedRectangle (4.0f, 2.0f, std::max (0.0f, w - 8.0f), std::max (0.0f, h - 4.0f), 5.0f);
        g.setColour (Palette::cyan);
        g.fillRoundedRectangle (4.0f, 2.0f, 3.0f, std::max (0.0f, h - 4.0f), 1.5f);
        g.setColour (juce::Colours::white);
        g.setFont (makeFont (13.0f, true));
    }
    else
    {
        g.setColour (alpha (Palette::text, 0.8f));
        g.setFont (makeFont (13.0f, false));
    }
    g.drawText (genre, juce::Rectangle<float> (16.0f, 2.0f, std::max (0.0f, w - 20.0f), std::max (0.0f, h - 4.0f)),
                juce::Justification::centredLeft, true);
}
} // namespace ui
