#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace sv
{
// One note of an audition phrase, times in seconds from the phrase start.
struct AuditionNote
{
    int note = 60;
    double start = 0.0;
    double length = 0.0;
};

// The phrase that shows off a sound of a category or role ("Bass", "Pad", ...); exact,
// case-sensitive names, anything unknown gets the melodic phrase.
std::vector<AuditionNote> auditionPattern (const juce::String& name);
} // namespace sv
