#include "core/SylvorProcessor.h"

// A/B comparison: two state documents; only the switch itself is an undo step.

void SylvorProcessor::copyToOtherAB()
{
    abStates[1 - abIndex] = writeState();
}

bool SylvorProcessor::toggleAB()
{
    abStates[abIndex] = writeState();
    const int left = abIndex;
    abIndex = 1 - abIndex;
    if (abStates[abIndex].isEmpty())
        abStates[abIndex] = abStates[left];
    undoManager.beginNewTransaction ("A/B");
    return loadJson (abStates[abIndex]);
}
