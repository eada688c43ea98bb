#include "core/effects/HalfBandFir.h"

#include <cmath>

void designHalfBandFir (HalfBandFir& fir)
{
    double sum = 0.0;
    double taps[HalfBandFir::numTaps];
    for (int i = 0; i < HalfBandFir::numTaps; ++i)
    {
        const int m = i - 23;
        const double sinc = m == 0 ? 0.5 : std::sin (m * M_PI / 2.0) / (m * M_PI);
        const double window = 0.42 - 0.5 * std::cos (2.0 * M_PI * i / 46.0) + 0.08 * std::cos (4.0 * M_PI * i / 46.0);
        taps[i] = sinc * window;
        sum += taps[i];
    }
    for (int i = 0; i < HalfBandFir::numTaps; ++i)
        fir.taps[i] = (float) (taps[i] / sum);
    fir.clearHistory();
}
