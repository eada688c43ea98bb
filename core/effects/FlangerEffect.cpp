#include "core/effects/FlangerEffect.h"

void FlangerEffect::prepare (float) {}
void FlangerEffect::reset() {}
void FlangerEffect::process (float*, float*, int, const FxContext&) {}
