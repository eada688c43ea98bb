#include "presets/DocumentInput.h"

#include <cmath>

bool jsonNestingWithin (const juce::String& text, int maxDepth)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;

    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (inString)
        {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }

        if (c == '"')
            inString = true;
        else if (c == '{' || c == '[')
        {
            if (++depth > maxDepth)
                return false;
        }
        else if (c == '}' || c == ']')
            depth = juce::jmax (0, depth - 1);
    }
    return true;
}

juce::var parseDocument (const juce::String& text)
{
    if (! jsonNestingWithin (text, maxDocumentDepth))
        return {};

    juce::var result;
    if (juce::JSON::parse (text, result).failed())
        return {};
    return result;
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
