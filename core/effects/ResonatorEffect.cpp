#include "core/effects/ResonatorEffect.h"

void ResonatorEffect::prepare (float) {}
void ResonatorEffect::reset() {}
void ResonatorEffect::process (float*, float*, int, const FxContext&) {}
