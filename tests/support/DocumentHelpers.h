#pragma once

#include "core/Parameters.h"
#include "processor/SylvorProcessor.h"

#include <gtest/gtest.h>

// Reading documents and the processor's parameter values in tests.
namespace testdoc
{
// The member names of a JSON object, in document order.
inline juce::StringArray keysOf (const juce::var& object)
{
    juce::StringArray keys;
    if (auto* o = object.getDynamicObject())
        for (const auto& member : o->getProperties())
            keys.add (member.name.toString());
    return keys;
}

// The parsed document; the text must be valid JSON.
inline juce::var parse (const juce::String& text)
{
    juce::var v;
    EXPECT_TRUE (juce::JSON::parse (text, v).wasOk()) << text;
    return v;
}

// The processor's raw value of a parameter, by index or by id.
inline float raw (const SylvorProcessor& p, int index)
{
    return p.rawValues[(size_t) index]->load();
}

inline float raw (const SylvorProcessor& p, const juce::String& id)
{
    return raw (p, parameterIndexOf (id));
}

// Sets a parameter as the editor does: through its parameter object, notifying the host.
inline void setRaw (SylvorProcessor& p, const juce::String& id, float value)
{
    auto* parameter = p.parameterObjects[(size_t) parameterIndexOf (id)];
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}
} // namespace testdoc
