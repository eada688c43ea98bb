#include "processor/SylvorProcessor.h"
#include "processor/DocumentLoadStep.h"

#include <algorithm>

// Undo of whole documents. The parameter tree records parameter changes by itself; the rest of a
// sound (name, tables, shapes, rack order) is kept beside them in the same transaction.

SoundExtras SylvorProcessor::captureExtras() const
{
    SoundExtras extras;
    extras.info = getPresetInfo();
    extras.presetIndex = currentPresetIndex;
    extras.abSlot = abIndex;
    for (int i = 0; i < numOscillators; ++i)
    {
        // The copy taken last time serves again while the table is unchanged.
        auto& kept = tableSnapshots[i];
        if (kept == nullptr || kept->name != userTables[i].name || kept->frames != userTables[i].frames)
            kept = std::make_shared<const UserTable> (userTables[i]);
        extras.tables[i] = kept;
    }
    for (int k = 0; k < SynthEngine::numLfos; ++k)
        extras.lfoShapes[k] = lfoShapes[k];
    std::copy (std::begin (fxOrder), std::end (fxOrder), extras.fxOrder);
    return extras;
}

void SylvorProcessor::restoreExtras (const SoundExtras& extras)
{
    {
        auto info = extras.info;
        const juce::ScopedLock lock (presetInfoLock);
        presetInfo.swap (info);
    }
    currentPresetIndex = extras.presetIndex;
    abIndex = extras.abSlot;

    for (int i = 0; i < numOscillators; ++i)
    {
        // Rebuilding a playable table is the costly part; an unchanged one stays installed.
        const auto& table = *extras.tables[i];
        if (userTables[i].name == table.name && userTables[i].frames == table.frames)
            continue;
        userTables[i] = table;
        tableSnapshots[i] = extras.tables[i];
        engine.installUserTable (i, userTables[i].toWavetable());
    }
    for (int k = 0; k < SynthEngine::numLfos; ++k)
        setLfoShape (k, extras.lfoShapes[k]);
    setFxOrder (extras.fxOrder);

    tablesBroadcaster.sendChangeMessage();
    stateBroadcaster.sendChangeMessage();
}

bool SylvorProcessor::loadAsUndoStep (const juce::String& stepName, const juce::String& json,
                                      const std::function<void()>& afterLoad)
{
    // Changes still waiting in the tree belong to the step before this one.
    apvts.copyState();
    undoManager.beginNewTransaction (stepName);

    auto before = captureExtras();
    if (! loadJson (json))
        return false;
    if (afterLoad)
        afterLoad();

    undoManager.perform (new DocumentLoadStep (*this, std::move (before), captureExtras()));
    return true;
}
