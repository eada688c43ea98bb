#pragma once

#include <juce_core/juce_core.h>

// The two documents the instrument writes: "sylvor-state" holds the whole state of the processor,
// "sylvor-preset" one preset of the library. Both are JSON objects that name their format first.
extern const juce::String stateDocumentFormat;
extern const juce::String presetDocumentFormat;
constexpr int documentVersion = 2;

// The format a parsed document names, empty when it names none.
juce::String documentFormat (const juce::var& document);

// A new preset document with its header in the fixed order (format, version, name, genre,
// category, author, macros); the caller adds "params" and, when it has one, "extra".
juce::DynamicObject::Ptr newPresetDocument (const juce::String& name, const juce::String& genre,
                                            const juce::String& category, const juce::String& author,
                                            const juce::StringArray& macros, int version = documentVersion);
