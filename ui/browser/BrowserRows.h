#pragma once

#include "presets/PresetEntry.h"

#include <juce_graphics/juce_graphics.h>

namespace ui
{
// What one preset row shows besides the entry itself.
struct PresetRowState
{
    int rowNumber = 0;        // odd and even rows differ slightly in shade
    bool current = false;     // the preset now playing
    bool selected = false;    // the list's selected row
    bool favourite = false;
    int rating = 0;           // 0..5 stars
};

// A preset row of the given size: background (lit for the current preset, with a glowing marker),
// favourite star, name, genre, rating stars, audition button, category pill and, for a user
// preset, "USER".
void paintPresetRow (juce::Graphics& g, const PresetEntry& entry, const PresetRowState& state, int width, int height);

// A genre row: the selected one lit with an accent bar and bold white text.
void paintGenreRow (juce::Graphics& g, const juce::String& genre, bool selected, int width, int height);

// A five-pointed star with its first point straight up.
juce::Path makeStar (juce::Point<float> centre, float innerRadius, float outerRadius);

// The favourite star's fill.
inline const juce::Colour favouriteStarColour { 0xFFFFD24D };
} // namespace ui
