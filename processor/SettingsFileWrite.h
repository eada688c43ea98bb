#pragma once

#include <juce_data_structures/juce_data_structures.h>

// Writes a settings file stored as XML in the very form the framework's own save gives it, but
// whole or not at all. The framework's writer takes a short write (a disk that fills up part way)
// for a complete one and replaces the file with the part that fit, losing every setting in it;
// here the old file stays as it was unless the new one reached the disk whole.
//
// Written or not, the file then counts as saved for the framework, so that its own writer (which
// would save the same change a few seconds later) never replaces the file with a part of it; the
// caller that asked keeps track of a failure and asks again. True when the file holds the settings.
bool writeSettingsFileWhole (juce::PropertiesFile& settings);
