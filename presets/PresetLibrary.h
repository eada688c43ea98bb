#pragma once

#include <juce_core/juce_core.h>

// Factory and user presets, favourites and ratings. Stand-in until the library lands.
class PresetLibrary
{
public:
    void rescan() {}
    void loadLibraryFile() {}
};
