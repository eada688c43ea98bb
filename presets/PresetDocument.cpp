/*
 * Names the two document formats and builds the header of a new preset document. documentFormat
 * gives an empty text for a void or non-object parse, and that matches neither format.
 */
#include "presets/PresetDocument.h"

const juce::String stateDocumentFormat { "sylvor-state" };
const juce::String presetDocumentFormat { "sylvor-preset" };

juce::String documentFormat (const juce::var& document)
{
    return document.getProperty ("format", {}).toString();
}

juce::DynamicObject::Ptr newPresetDocument (const juce::String& name, const juce::String& genre,
                                            const juce::String& category, const juce::String& author,
                                            const juce::StringArray& macros, int version)
{
    juce::Array<juce::var> labels;
    for (const auto& label : macros)
        labels.add (label);

    // DynamicObject keeps properties in insertion order, so the order of these calls fixes the
    // order of the written header.
    juce::DynamicObject::Ptr root (new juce::DynamicObject());
    root->setProperty ("format", presetDocumentFormat);
    root->setProperty ("version", version);
    root->setProperty ("name", name);
    root->setProperty ("genre", genre);
    root->setProperty ("category", category);
    root->setProperty ("author", author);
    root->setProperty ("macros", labels);
    return root;
}
