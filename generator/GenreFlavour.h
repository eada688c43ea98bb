#pragma once

#include "generator/Patch.h"
#include "generator/Profile.h"
#include "generator/Rand.h"

#include <string>

namespace sv
{

// Colours an archetype's patch with its genre: scales reverb and delay by the genre's space and,
// by chance and category, adds reverb, distortion, Fracture, resonator, phaser, sub oscillator,
// an oscillator warp, noise, Hyper or flanger. Draws from the generation's one random source in
// a fixed order, so the number of draws per step is part of what a seed produces.
void applyGenreFlavour (Rand& rng, const Profile& profile, P& patch, const std::string& category);

} // namespace sv
