#include "core/SylvorProcessor.h"

// The rack list passes a permutation; the rack publishes all twelve entries in one atomic store,
// so no block runs with a mix of the old and new order. Not undoable, nothing broadcast.
void SylvorProcessor::setFxOrder (const int order[12])
{
    std::copy (order, order + 12, fxOrder);
    engine.fx.setOrder (fxOrder);
}
