/*
 * An undoable step that swaps a processor's sound extras between their values before and after a
 * document load.
 */
#include "processor/DocumentLoadStep.h"
#include "processor/SylvorProcessor.h"

DocumentLoadStep::DocumentLoadStep (SylvorProcessor& p, SoundExtras was, SoundExtras now)
    : processor (p), before (std::move (was)), after (std::move (now))
{
}

bool DocumentLoadStep::perform()
{
    // A second perform without an undo between does nothing, so the extras are restored once.
    if (! applied)
        processor.restoreExtras (after);
    applied = true;
    return true;
}

bool DocumentLoadStep::undo()
{
    processor.restoreExtras (before);
    applied = false;
    return true;
}

int DocumentLoadStep::getSizeInUnits() { return before.sizeInUnits() + after.sizeInUnits(); }
