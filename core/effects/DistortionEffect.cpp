#include "core/effects/DistortionEffect.h"

void DistortionEffect::prepare (float) {}
void DistortionEffect::reset() {}
void DistortionEffect::process (float*, float*, int, const FxContext&) {}
