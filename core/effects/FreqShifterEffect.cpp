#include "core/effects/FreqShifterEffect.h"

void FreqShifterEffect::prepare (float) {}
void FreqShifterEffect::reset() {}
void FreqShifterEffect::process (float*, float*, int, const FxContext&) {}
