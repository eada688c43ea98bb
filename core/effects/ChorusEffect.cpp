#include "core/effects/ChorusEffect.h"

void ChorusEffect::prepare (float) {}
void ChorusEffect::reset() {}
void ChorusEffect::process (float*, float*, int, const FxContext&) {}
