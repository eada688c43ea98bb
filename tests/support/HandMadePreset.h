#pragma once

#include "generator/GeneratePreset.h"

#include <string>
#include <utility>
#include <vector>

// A generated preset made by hand: a category and a few values over the parameter defaults.
inline sv::GeneratedPreset handMadePreset (const std::string& category,
                                           std::vector<std::pair<std::string, sv::PatchValue>> params = {})
{
    sv::GeneratedPreset preset;
    preset.name = "Test Preset";
    preset.genre = "House";
    preset.category = category;
    preset.params = std::move (params);
    return preset;
}
