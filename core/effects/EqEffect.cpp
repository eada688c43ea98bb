#include "core/effects/EqEffect.h"

void EqEffect::prepare (float) {}
void EqEffect::reset() {}
void EqEffect::process (float*, float*, int, const FxContext&) {}
