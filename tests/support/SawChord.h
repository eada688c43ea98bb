#pragma once

#include <cmath>
#include <vector>

namespace fxtest
{
// A C major chord (C3 E3 G3 C4) of seven detuned naive saws a note, the same for both channels:
// dense enough that a stereo figure measured on it is the effect's, not the chance of where a
// few partials meet its modes.
inline std::vector<float> sawChord (int n, float sampleRate)
{
    std::vector<float> out ((size_t) n, 0.0f);
    for (double note : { 130.81, 164.81, 196.0, 261.63 })
        for (double detune : { -0.012, -0.008, -0.004, 0.0, 0.004, 0.008, 0.012 })
        {
            const double f = note * (1.0 + detune);
            double phase = detune * 40.0 + 0.5;
            for (auto& x : out)
            {
                phase -= std::floor (phase);
                x += 0.03f * (float) (2.0 * phase - 1.0);
                phase += f / sampleRate;
            }
        }
    return out;
}
} // namespace fxtest
