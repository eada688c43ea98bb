#pragma once

#include <juce_core/juce_core.h>

// One part of a user preset path (the genre folder or the file name) made safe: without path
// separators, control characters or the characters file names may not hold, without leading or
// trailing spaces and dots, without a leading "~", and short enough for any file system. A part
// that ends up empty, "." or ".." becomes the fallback.
juce::String cleanPresetPathPart (const juce::String& text, const juce::String& fallback);

// <presetFolder>/<genre>/<name>.svpreset with both parts cleaned ("User" and "Untitled" as
// fallbacks), or an empty file when the preset folder is unknown or the result would not lie
// inside it.
juce::File userPresetFile (const juce::File& presetFolder, const juce::String& genre, const juce::String& name);
