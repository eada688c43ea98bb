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

// Gives the processor a preset name, genre, category and macro labels the way a musician does,
// by loading a preset document that carries nothing else: every other part of the sound goes
// back to its default, so call it before shaping the sound. Like a restored session, it leaves
// no undo history behind.
inline void loadPresetInfo (SylvorProcessor& p, const juce::String& name, const juce::String& genre = {},
                            const juce::String& category = {}, const juce::StringArray& macros = {})
{
    auto* document = new juce::DynamicObject();
    document->setProperty ("format", "sylvor-preset");
    document->setProperty ("name", name);
    document->setProperty ("genre", genre);
    document->setProperty ("category", category);
    juce::Array<juce::var> labels;
    for (int i = 0; i < 4; ++i)
        labels.add (macros[i]);
    document->setProperty ("macros", labels);
    ASSERT_TRUE (p.loadDocument (juce::var (document)));
    p.undoManager.clearUndoHistory();
}
} // namespace testdoc
