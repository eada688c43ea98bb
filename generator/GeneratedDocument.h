#pragma once

#include "generator/GeneratePreset.h"

#include <juce_core/juce_core.h>

#include <cstdint>

namespace sv
{

// The "sylvor-preset" document of a generated preset, with the given master level as the last
// parameter.
juce::var generatedPresetDocument (const GeneratedPreset& preset, double master,
                                   const juce::String& author, int version);

// Generates a preset, levels it by an offline render (unless told not to, which leaves the
// master at its default) and returns its finished document.
juce::var makeGeneratedDocument (const std::string& genre, const std::string& role, std::int32_t seed,
                                 const juce::String& author, int version, bool level = true);

} // namespace sv
