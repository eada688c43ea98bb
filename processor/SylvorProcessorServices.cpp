#include "processor/SylvorProcessor.h"
#include "generator/AuditionPattern.h"

// The processor's small services for the editor and the browser: A/B comparison, audition
// phrases, the rack order, drawn LFO shapes and the scope feed.

// A/B comparison: two state documents; only the switch itself is an undo step, and it brings the
// whole other version back.
void SylvorProcessor::copyToOtherAB()
{
    abStates[1 - abIndex] = writeState();
}

bool SylvorProcessor::toggleAB()
{
    abStates[abIndex] = writeState();
    const int left = abIndex, entered = 1 - abIndex;
    if (abStates[entered].isEmpty())
        abStates[entered] = abStates[left];
    // The slot changes with the sound, so an Undo of the switch returns to the slot it left.
    return loadAsUndoStep ("A/B", abStates[entered], [this, entered] { abIndex = entered; });
}

// Audition phrases: the player hands them to the audio callback.
void SylvorProcessor::startAudition (const juce::String& categoryOrRole)
{
    const double rate = getSampleRate() > 0.0 ? getSampleRate() : 48000.0;
    audition.stage (buildAuditionEvents (sv::auditionPattern (categoryOrRole), rate, AuditionPlayer::maxEvents));
}

void SylvorProcessor::stopAudition()
{
    audition.stop();
}

// The rack list passes a permutation; the rack publishes all twelve entries in one atomic store,
// so no block runs with a mix of the old and new order. Not undoable, nothing broadcast.
void SylvorProcessor::setFxOrder (const int order[numFxTypes])
{
    std::copy (order, order + numFxTypes, fxOrder);
    engine.fx.setOrder (fxOrder);
    soundChanged();
}

// Drawn LFO shapes: the processor keeps the normalised point list for the editor and the documents
// and hands the rendered table to the engine's lock-free hand-off.
void SylvorProcessor::setLfoShape (int lfo, std::vector<LfoPoint> points)
{
    if (lfo < 0 || lfo >= SynthEngine::numLfos)
        return;

    normaliseLfoShape (points);
    lfoShapes[lfo] = std::move (points);

    float table[lfoShapeTableSize];
    renderLfoShape (lfoShapes[lfo], table);
    engine.writeLfoTable (lfo, table);
    soundChanged();
}

// The scope: the editor reads what the audio thread wrote.
int SylvorProcessor::readScope (float* dest)
{
    return scope.read (dest);
}
