/*
 * Scales a cutoff by the genre's darkness.
 */
#include "generator/Profile.h"

#include <algorithm>
#include <cmath>

namespace sv
{

double Profile::scaleCutoff (double hz) const
{
    const double darkening = 1.5 * dark;
    // With dark 0.5, 2^-0.25 ≈ 0.84, so 1000 Hz becomes about 841 Hz.
    const double exponent = 0.5 - darkening;
    const double factor = std::pow (2.0, exponent);
    const double scaled = hz * factor;
    return std::max (scaled, 80.0);
}

} // namespace sv
