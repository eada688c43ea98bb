/*
 * Writes the new buffer newest-last: slot newLength - d takes the old history d x oldRate /
 * newRate steps back, interpolated, stopping past the oldest so the rest stays silent.
 */
#include "core/dsp/ResampleHistory.h"

#include <algorithm>

void resampleHistory (std::vector<float>& buffer, int& writeIndex, size_t newLength, double oldRate, double newRate)
{
    const size_t oldLength = buffer.size();
    std::vector<float> resampled (newLength, 0.0f);
    if (oldLength > 0 && oldRate > 0.0 && newRate > 0.0)
    {
        // Adding oldLength keeps newest - k from going below zero for each k up to oldLength.
        const size_t newest = (size_t) std::clamp (writeIndex, 0, (int) oldLength - 1) + oldLength;
        // The old sample k steps behind (1 = the newest), silence past the oldest.
        const auto behind = [&] (size_t k) { return k >= 1 && k <= oldLength ? buffer[(newest - k) % oldLength] : 0.0f; };
        const double oldPerNew = oldRate / newRate;
        for (size_t d = 1; d <= newLength; ++d)
        {
            // Less than one step back, as at a higher new rate, holds the newest old sample.
            const double back = std::max (1.0, (double) d * oldPerNew);
            if (back > (double) oldLength)
                break;
            const auto whole = (size_t) back;
            const auto fraction = (float) (back - (double) whole);
            resampled[newLength - d] = behind (whole) + (behind (whole + 1) - behind (whole)) * fraction;
        }
    }
    buffer.swap (resampled);
    writeIndex = 0;
}
