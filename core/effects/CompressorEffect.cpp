#include "core/effects/CompressorEffect.h"

void CompressorEffect::prepare (float) {}
void CompressorEffect::reset() {}
void CompressorEffect::process (float*, float*, int, const FxContext&) {}
