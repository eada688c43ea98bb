#pragma once

#include "core/engine/ModMatrix.h"

class SynthEngine;

// Modulation that is the same for every voice: the matrix slots whose source is a global LFO,
// the mod wheel, aftertouch or a macro. Engine-wide parameters (global LFO rates, arpeggiator gate
// and swing) see only these sources, as the effect parameters do.
namespace GlobalModulation
{
// Value of a global source (0 for any other source id). LFOs read the engine's global phases.
float sourceValue (const SynthEngine& engine, int source) noexcept;

// Normalised offset that the global slots add to one parameter, from the slots as the parameter
// values stand now, or from the slots the engine listed for the block it renders.
float offset (const SynthEngine& engine, int parameterIndex) noexcept;
float offset (const SynthEngine& engine, const ModMatrix::ActiveSlots& slots, int parameterIndex) noexcept;

// The parameter's raw value with that offset applied (the raw value itself when the offset is 0).
float modulatedValue (const SynthEngine& engine, int parameterIndex) noexcept;
float modulatedValue (const SynthEngine& engine, const ModMatrix::ActiveSlots& slots, int parameterIndex) noexcept;
} // namespace GlobalModulation
