#include "core/effects/HalfBandFir.h"

#include <juce_core/juce_core.h>

#include <cmath>

void designHalfBandFir (HalfBandFir& fir)
{
    double sum = 0.0;
    double taps[HalfBandFir::numTaps];
    for (int i = 0; i < HalfBandFir::numTaps; ++i)
    {
        const int m = i - 23;
        const double sinc = m == 0 ? 0.5 : std::sin (m * juce::MathConstants<double>::pi / 2.0) / (m * juce::MathConstants<double>::pi);
        const double window = 0.42 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * i / 46.0) + 0.08 * std::cos (2.0 * juce::MathConstants<double>::twoPi * i / 46.0);
        taps[i] = sinc * window;
        sum += taps[i];
    }
    for (int i = 0; i < HalfBandFir::numTaps; ++i)
        fir.taps[i] = (float) (taps[i] / sum);
    fir.clearHistory();
}
