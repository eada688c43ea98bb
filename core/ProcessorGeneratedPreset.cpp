/*
 * Builds a generated preset document and loads it as one undo step. A fresh system-random seed
 * each call means repeated calls with the same genre and role give different documents.
 */
#include "core/SylvorProcessor.h"

#include "generator/GeneratedDocument.h"

juce::String SylvorProcessor::loadGeneratedPreset (const juce::String& genre, const juce::String& role)
{
    const int seed = juce::Random::getSystemRandom().nextInt();
    const auto document = sv::makeGeneratedDocument (genre.toStdString(), role.toStdString(), seed, "Generated", 2);
    const auto json = juce::JSON::toString (document, false);

    // The transaction opens before the load, so every parameter change the load makes undoes
    // together under "Generate".
    undoManager.beginNewTransaction ("Generate");
    // On a failed load the empty string is returned and currentPresetIndex keeps its old value.
    if (! loadJson (json))
        return {};

    currentPresetIndex = -1;
    return document["name"].toString();
}
