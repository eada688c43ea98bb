#include "core/effects/DelayEffect.h"

void DelayEffect::prepare (float) {}
void DelayEffect::reset() {}
void DelayEffect::process (float*, float*, int, const FxContext&) {}
