#pragma once

#include <juce_core/juce_core.h>

// What the current sound is called and where it comes from.
struct PresetInfo
{
    PresetInfo();

    // Exchanges every field with the other record.
    void swap (PresetInfo& other) noexcept;

    juce::String name { "Init" };
    juce::String genre;
    juce::String category;
    juce::StringArray macros;   // labels of macro1..macro4, always exactly four
};
