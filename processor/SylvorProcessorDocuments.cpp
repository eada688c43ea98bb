/*
 * Turns the sound into a JSON document and back. writeStateDocument gathers the parameters that
 * differ from their defaults, the extras from writeExtra and the preset name, genre, category and
 * macro labels under a state format tag, and writeState serialises that. loadDocument accepts a
 * state or a preset document. It first swaps in the preset info under presetInfoLock, then the
 * extras, and only then pushes every parameter to the host. Finally it flushes the parameter tree
 * and broadcasts the change.
 */
#include "processor/SylvorProcessor.h"
#include "presets/DocumentInput.h"
#include "presets/PresetDocument.h"

#include <cmath>

juce::String SylvorProcessor::writeState() const
{
    return juce::JSON::toString (writeStateDocument(), true, 15);
}

juce::var SylvorProcessor::writeStateDocument() const
{
    const auto& table = parameterTable();
    auto* params = new juce::DynamicObject();
    for (size_t i = 0; i < table.size(); ++i)
    {
        const auto& info = table[i];
        // A parameter within a hundred-thousandth of its range from its default is left out: a
        // range of 0 to 100 gives a tolerance of 0.001.
        const float u = rawValues[i]->load (std::memory_order_relaxed);
        // A NaN never reaches a document: it counts as the default.
        if (std::isnan (u) || (info.maxValue - info.minValue) * 0.00001f >= std::abs (u - info.defaultValue))
            continue;

        if (info.kind == ParamKind::Choice)
        {
            const int last = (int) info.choices.size() - 1;
            // The stored float is truncated and clamped to a valid choice, so with three choices
            // 2.7 gives 2 and 5 gives 2; the choice's id is written, not its index.
            const int k = (int) juce::jlimit (0.0f, (float) last, std::trunc (u));
            params->setProperty (info.id, info.choices[(size_t) k].id);
        }
        else
            params->setProperty (info.id, (double) u);
    }

    auto* root = new juce::DynamicObject();
    root->setProperty ("format", stateDocumentFormat);
    root->setProperty ("version", documentVersion);
    root->setProperty ("params", juce::var (params));
    root->setProperty ("extra", writeExtra());

    const auto info = getPresetInfo();
    auto* preset = new juce::DynamicObject();
    preset->setProperty ("name", info.name);
    preset->setProperty ("genre", info.genre);
    preset->setProperty ("category", info.category);
    juce::Array<juce::var> macros;
    // Exactly four macro labels are always written.
    for (int i = 0; i < 4; ++i)
        macros.add (info.macros[i]);
    preset->setProperty ("macros", macros);
    root->setProperty ("preset", juce::var (preset));
    return juce::var (root);
}

bool SylvorProcessor::loadJson (const juce::String& text) { return loadDocument (parseDocument (text)); }

bool SylvorProcessor::loadDocument (const juce::var& document)
{
    const auto format = documentFormat (document);
    const bool isState = format == stateDocumentFormat;
    // Any other format, an absent one included, is rejected before anything changes.
    if (! isState && format != presetDocumentFormat)
        return false;

    {
        // A state keeps its preset info under "preset", a preset document at its top level;
        // without an object the info resets to a default PresetInfo.
        const juce::var source = isState ? document.getProperty ("preset", {}) : document;
        PresetInfo fresh;
        if (source.isObject())
        {
            fresh.name = source.getProperty ("name", "Init").toString();
            fresh.genre = source.getProperty ("genre", {}).toString();
            fresh.category = source.getProperty ("category", {}).toString();
            if (const auto* labels = source.getProperty ("macros", {}).getArray())
                for (int i = 0; i < juce::jmin (labels->size(), 4); ++i)
                    fresh.macros.set (i, labels->getReference (i).toString());
        }
        const juce::ScopedLock lock (presetInfoLock);
        presetInfo.swap (fresh);
    }

    if (isState)
    {
        const auto info = getPresetInfo();
        // Only a state looks up its library entry; a preset document leaves currentPresetIndex as
        // it was.
        currentPresetIndex = presetLibrary.indexOf (info.genre, info.name);
    }

    readExtra (document.getProperty ("extra", {}));
    tablesBroadcaster.sendChangeMessage();

    const auto& table = parameterTable();
    const auto params = document.getProperty ("params", {});
    for (size_t i = 0; i < table.size(); ++i)
    {
        auto* parameter = parameterObjects[i];
        const auto& range = parameter->getNormalisableRange();
        // The document's value is snapped to the parameter's legal values before it is normalised
        // for the host.
        const float v = documentParamValue (table[i], params);
        parameter->setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue (v)));
    }

    // The tree hands changes to the undo manager only on its timer; flushing them now keeps the
    // whole document inside the transaction the caller opened.
    apvts.copyState();

    // This is broadcast after every parameter is set, so listeners see the finished sound.
    stateBroadcaster.sendChangeMessage();
    return true;
}
