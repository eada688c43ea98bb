#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

// Points HOME at a fresh empty folder for the lifetime of the object, so the user's music folder
// (and with it the preset folder and library.json) starts empty for each test.
class ScopedTestHome
{
public:
    ScopedTestHome()
        : previous (std::getenv ("HOME") != nullptr ? juce::String (std::getenv ("HOME")) : juce::String()),
          home (juce::File::createTempFile ("home"))
    {
        home.createDirectory();
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedTestHome()
    {
        ::setenv ("HOME", previous.toRawUTF8(), 1);
        home.deleteRecursively();
    }

    const juce::File& folder() const { return home; }

private:
    juce::String previous;
    juce::File home;
};
