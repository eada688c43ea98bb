#include "core/effects/ReverbEffect.h"

void ReverbEffect::prepare (float) {}
void ReverbEffect::reset() {}
void ReverbEffect::process (float*, float*, int, const FxContext&) {}
