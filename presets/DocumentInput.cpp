#include "presets/DocumentInput.h"
#include "presets/DocumentScan.h"

#include <cmath>

juce::var parseDocument (const juce::String& text)
{
    if (! documentTextIsSafe (text))
        return {};

    juce::var result;
    if (juce::JSON::parse (text, result).failed())
        return {};
    return result;
}

bool loadDocumentFile (const juce::File& file, juce::String& text)
{
    text = {};
    if (! file.existsAsFile() || file.getSize() > (juce::int64) documentLimits.maxBytes)
        return false;
    juce::FileInputStream in (file);
    if (! in.openedOk())
        return false;
    text = in.readEntireStreamAsString();
    return true;
}

bool readFiniteNumber (const juce::var& value, double& result)
{
    double number = 0.0;

    if (value.isInt() || value.isInt64() || value.isDouble() || value.isBool())
        number = (double) value;
    else if (value.isString())
    {
        const auto text = value.toString().trim();
        if (text.isEmpty())
            return false;
        auto p = text.getCharPointer();
        number = juce::CharacterFunctions::readDoubleValue (p);
        if (! p.isEmpty())
            return false;
    }
    else
        return false;

    if (! std::isfinite (number))
        return false;
    result = number;
    return true;
}
