#include "core/effects/FractureEffect.h"

void FractureEffect::prepare (float) {}
void FractureEffect::reset() {}
void FractureEffect::process (float*, float*, int, const FxContext&) {}
