#pragma once

namespace sv
{

// The sound of one genre, handed read-only to every archetype and to the flavour pass.
struct Profile
{
    double dark = 0.0;   // 0..1, scales cutoffs
    double grit = 0.0;   // 0..1, drive and distortion
    double space = 0.0;  // 0..1, reverb and delay
    double width = 0.0;  // 0..1, unison spread
    const char* mood = "";
    const char* recipe = "";   // "name:weight name:weight ..."
    double stutter = 0.0;      // 0..1, chance of the Fracture effect

    // The genre's darkness applied to a cutoff: a dark of 1/3 leaves it unchanged, 0 raises it by
    // about 1.41, 1 halves it; never below 80 Hz.
    double scaleCutoff (double hz) const;
};

} // namespace sv
