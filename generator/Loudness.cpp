/*
 * Measures the loudness and peak of a stereo render, and turns them into a master level that moves
 * toward a per-category target. measureLoudness produces the result that levelledMaster consumes,
 * and levelledMaster looks up the target through levellingTarget.
 */
#include "generator/Loudness.h"

#include <algorithm>
#include <cmath>

namespace sv
{

LoudnessResult measureLoudness (const std::vector<float>& left, const std::vector<float>& right,
                                double sampleRate)
{
    LoudnessResult result;
    // At 48 kHz a window is 2400 samples. Samples after the last whole window are never measured.
    const auto window = (long long) (sampleRate * 0.05);
    const auto length = (long long) std::min (left.size(), right.size());
    if (window < 1 || length < window)
        return result;

    std::vector<float> levels;
    float peak = 0.0f;
    for (long long start = 0; start + window <= length; start += window)
    {
        double sum = 0.0;
        for (long long i = start; i < start + window; ++i)
        {
            const double l = (double) left[(size_t) i];
            const double r = (double) right[(size_t) i];
            sum += l * l + r * r;
            peak = std::max (peak, std::max (std::abs (left[(size_t) i]), std::abs (right[(size_t) i])));
        }
        // This is the mean power over both channels. The 1e-12 floor makes a silent window read
        // -120 dB instead of minus infinity.
        levels.push_back ((float) (10.0 * std::log10 (sum / (2.0 * (double) window) + 1e-12)));
    }

    // levels holds at least one window here, because length >= window was checked above.
    const float highest = *std::max_element (levels.begin(), levels.end());
    const float gate = highest - 20.0f;
    double power = 0.0;
    int counted = 0;
    for (const float level : levels)
    {
        if (level > gate)
        {
            power += std::pow (10.0, (double) level / 10.0);
            ++counted;
        }
    }

    result.loudness = (float) (10.0 * std::log10 (power / (double) std::max (1, counted)));
    result.peak = peak;
    return result;
}

float levellingTarget (const std::string& category)
{
    if (category == "FX")
        return -19.0f;
    if (category == "Pad")
        return -18.0f;
    return -17.0f;
}

float levelledMaster (float master, const LoudnessResult& measured, const std::string& category)
{
    if (! std::isfinite (measured.loudness) || ! std::isfinite (measured.peak))
        return master;

    const float peakDb = measured.peak > 0.0f ? std::max (20.0f * std::log10 (measured.peak), -120.0f) : -120.0f;
    // The master moves by the smaller of two distances. For example, a loudness of -22 with the
    // Lead target of -17 wants +5 dB, and a peak of 0.5 (-6.02 dB) allows +5.02 dB, so +5 dB is
    // applied.
    master = master + std::min (-1.0f - peakDb, levellingTarget (category) - measured.loudness);
    return master < -24.0f ? -24.0f : std::min (6.0f, master);
}

} // namespace sv
