#include "core/effects/PhaserEffect.h"

void PhaserEffect::prepare (float) {}
void PhaserEffect::reset() {}
void PhaserEffect::process (float*, float*, int, const FxContext&) {}
