#include "core/SylvorProcessor.h"

// Stand-ins until the state and preset documents land.

juce::String SylvorProcessor::writeState() const { return {}; }

bool SylvorProcessor::loadJson (const juce::String& text)
{
    juce::ignoreUnused (text);
    return false;
}
