/*
 * Reads the embedded preset resources into factory preset entries once and keeps them for every
 * later caller; a resource that is missing or fails to parse is left out.
 */
#include "presets/FactoryPresetResources.h"
#include "presets/PresetLibrary.h"

std::vector<PresetEntry> readFactoryPresets()
{
    std::vector<PresetEntry> entries;
    entries.reserve ((size_t) presetResourceCount);
    for (int i = 0; i < presetResourceCount; ++i)
    {
        int size = 0;
        const char* data = presetResourceLookup (presetResourceNames[i], size);
        if (data == nullptr)
            continue;
        PresetEntry entry;
        if (parsePresetEntry (juce::String::fromUTF8 (data, size), entry))
        {
            entry.isFactory = true;
            entries.push_back (std::move (entry));
        }
    }
    return entries;
}

const std::vector<PresetEntry>& buildFactoryPresets()
{
    // Built on the first call only, with the language making that first initialisation safe across
    // threads; every later call returns the same vector.
    static const std::vector<PresetEntry> factoryPresets = readFactoryPresets();
    return factoryPresets;
}
