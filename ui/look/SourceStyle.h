#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ui
{
// How a modulation source is shown: its colour (envelopes lime, LFOs magenta, macros violet,
// everything else amber), its tag ("E1", "L3", "MW", "M2", "?" for an unknown id) and its full
// name (the source choice label, such as "Mod Wheel"; ids outside the list take the nearest end).
juce::Colour sourceColour (int source);
// The colour of text naming or measuring a source: its colour, with the macros' violet lifted so
// that small text in it reads at 4.5:1 on the panels.
juce::Colour sourceTextColour (int source);
juce::String sourceShortName (int source);
juce::String sourceLongName (int source);
} // namespace ui
