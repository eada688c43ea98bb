#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// One preset of the library: an embedded factory preset or a user preset file.
struct PresetEntry
{
    juce::String name;
    juce::String genre;
    juce::String category;
    juce::String author;
    bool isFactory = false;
    juce::String json;   // a factory preset's whole document; empty for a user preset, read from its file on load
    juce::File file;     // empty for factory presets
};

// Fills name, genre, category, author and json from a "sylvor-preset" document ("Untitled",
// "User", "Other" and empty when a member is absent). Anything else is refused with false.
bool parsePresetEntry (const juce::String& json, PresetEntry& out);

// The library order: genre, then category, then name, each compared naturally (digit runs by
// value, letters without case). Keys the natural comparison calls equal fall through to the next
// key; exact text and finally the file break the remaining ties, so the order is strict and
// deterministic.
bool presetEntryLess (const PresetEntry& a, const PresetEntry& b);

void sortPresetEntries (std::vector<PresetEntry>::iterator first, std::vector<PresetEntry>::iterator last);

// The identity of a preset for favourites and ratings: genre + "/" + name.
juce::String presetKey (const PresetEntry& entry);
