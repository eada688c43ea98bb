#include "core/SylvorProcessor.h"

// Stand-in until drawn LFO shapes land: keeps the points; the engine keeps its default table.
void SylvorProcessor::setLfoShape (int lfo, std::vector<LfoPoint> points)
{
    if (lfo < 0 || lfo >= SynthEngine::numLfos)
        return;
    lfoShapes[lfo] = std::move (points);
}
