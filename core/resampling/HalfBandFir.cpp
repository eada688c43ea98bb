/*
 * Designs a HalfBandFir's half-band taps, then clears its history.
 */
#include "core/resampling/HalfBandFir.h"

#include "core/resampling/WindowedSinc.h"

void designHalfBandFir (HalfBandFir& fir)
{
    designLowPass ({ HalfBandFir::numTaps, 0.25, SincWindow::blackman() }, fir.taps);
    fir.clearHistory();
}
