#pragma once

#include <juce_core/juce_core.h>

namespace app
{
// Where the Options menu's "Save current state" and "Load a saved state" choosers start: in the
// folder of the state file last saved or loaded, else the documents folder, else the home folder
// (the first of them that exists); the save chooser suggests a file named after the sound.
namespace stateFiles
{
inline constexpr const char* suffix = ".json";

juce::File startFolder (const juce::File& lastFile);

// "<sound name> state.json" in the start folder (a name the file system takes; "Orblith state"
// for a sound without a name).
juce::File suggestedFile (const juce::File& lastFile, const juce::String& soundName);
} // namespace stateFiles
} // namespace app
