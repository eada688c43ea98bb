#pragma once

#include <juce_core/juce_core.h>

// What the current sound is called and where it comes from.
struct PresetInfo
{
    juce::String name { "Init" };
    juce::String genre;
    juce::String category;
    juce::String macroNames[4];
};
