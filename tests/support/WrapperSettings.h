#pragma once

#include <juce_data_structures/juce_data_structures.h>

// Where and how the standalone wrapper keeps its settings file for this app: ~/.config/Orblith.settings,
// as XML (the framework's defaults).
inline juce::PropertiesFile::Options wrapperSettingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Orblith";
    options.filenameSuffix = ".settings";
    options.folderName = "~/.config";
    return options;
}
