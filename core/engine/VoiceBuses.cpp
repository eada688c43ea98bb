/*
 * Mixes a voice's sources into its three stereo buses: clear zeroes the first n samples of each
 * bus, then each routeToBus call adds one source with a gain set by its route and the parallel
 * flag.
 */
#include "core/engine/VoiceBuses.h"

#include <algorithm>

namespace
{
inline void addInto (float (&bus)[2][VoiceBuses::maxSamples], const float* left, const float* right, int n,
                     float gain) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        bus[0][i] += left[i] * gain;
        bus[1][i] += right[i] * gain;
    }
}
} // namespace

void VoiceBuses::clear (int n) noexcept
{
    for (auto* bus : { &filter1, &filter2, &direct })
    {
        // addInto only accumulates, so the buses must be cleared before each sub-block's sources
        // are routed, or the last sub-block's mix would carry over.
        std::fill ((*bus)[0], (*bus)[0] + n, 0.0f);
        std::fill ((*bus)[1], (*bus)[1] + n, 0.0f);
    }
}

void VoiceBuses::routeToBus (SourceRoute route, const float* left, const float* right, int n) noexcept
{
    switch (route)
    {
        case SourceRoute::filter2: addInto (filter2, left, right, n, 1.0f); break;
        case SourceRoute::direct: addInto (direct, left, right, n, 1.0f); break;
        case SourceRoute::both:
            if (parallel)
            {
                // Half into each filter keeps the two buses' summed amplitude equal to that of a
                // single-bus route.
                addInto (filter1, left, right, n, 0.5f);
                addInto (filter2, left, right, n, 0.5f);
            }
            else
            {
                addInto (filter1, left, right, n, 1.0f);
            }
            break;
        default: addInto (filter1, left, right, n, 1.0f); break;
    }
}
