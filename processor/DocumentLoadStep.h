#pragma once

#include "processor/SoundExtras.h"

#include <juce_data_structures/juce_data_structures.h>

class SylvorProcessor;

// The part of a document load that the parameter tree does not record: the sound's extras before
// and after. It sits in the same undo transaction as the parameter changes of the load, so one
// Undo brings the whole previous sound back and Redo applies the loaded one again.
class DocumentLoadStep : public juce::UndoableAction
{
public:
    // Made after the load was applied: the first perform() has nothing left to do.
    DocumentLoadStep (SylvorProcessor& processor, SoundExtras before, SoundExtras after);

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override;

private:
    SylvorProcessor& processor;
    SoundExtras before, after;
    bool applied = true;
};
