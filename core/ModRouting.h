#pragma once

// Which modulation routes do something. The engine modulates the effect parameters and the
// arpeggiator's gate and swing once for all voices, so only the global sources (isGlobalModSource)
// reach them; every other destination takes every source. Whatever creates a route asks here
// first, so no slot is ever written that the engine would ignore.

// True for the parameters that only global sources modulate.
bool isGlobalOnlyDestination (int parameterIndex) noexcept;

// True when a slot from `source` (1..21) to the parameter would modulate it: the parameter is a
// modulation destination and, when it is global-only, the source is global.
bool destinationAcceptsSource (int parameterIndex, int source);
