#pragma once

#include <cmath>
#include <vector>

namespace fxtest
{
// A C major chord (C3 E3 G3 C4) of seven detuned saws a note, the same for both channels: dense
// enough that a stereo figure measured on it is the effect's, not the chance of where a few
// partials meet its modes. The saws are smoothed at their steps (poly-BLEP), so what little they
// alias does not make the chord differ from one sample rate to another.
inline std::vector<float> sawChord (int n, float sampleRate)
{
    std::vector<float> out ((size_t) n, 0.0f);
    for (double note : { 130.81, 164.81, 196.0, 261.63 })
        for (double detune : { -0.012, -0.008, -0.004, 0.0, 0.004, 0.008, 0.012 })
        {
            const double dt = note * (1.0 + detune) / sampleRate;
            double phase = detune * 40.0 + 0.5;
            phase -= std::floor (phase);
            for (auto& x : out)
            {
                double y = 2.0 * phase - 1.0;
                if (phase < dt)
                {
                    const double t = phase / dt;
                    y -= t + t - t * t - 1.0;
                }
                else if (phase > 1.0 - dt)
                {
                    const double t = (phase - 1.0) / dt;
                    y -= t * t + t + t + 1.0;
                }
                x += 0.03f * (float) y;
                phase += dt;
                if (phase >= 1.0)
                    phase -= 1.0;
            }
        }
    return out;
}
} // namespace fxtest
