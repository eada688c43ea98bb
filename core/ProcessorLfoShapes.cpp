#include "core/SylvorProcessor.h"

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
}
