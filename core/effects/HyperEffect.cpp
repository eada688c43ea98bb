#include "core/effects/HyperEffect.h"

void HyperEffect::prepare (float) {}
void HyperEffect::reset() {}
void HyperEffect::process (float*, float*, int, const FxContext&) {}
