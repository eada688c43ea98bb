#pragma once

#include "tests/support/EffectHarness.h"

#include <algorithm>
#include <cmath>
#include <functional>

// An effect switched on or off in the rack while a sine plays through it.
namespace fxtest
{
// A sine of amplitude 0.5 through the rack with one effect switched on (or off) at a step edge:
// the largest sample step in the 200 ms after the switch over the largest step of the steady wave
// before and after it (dB; at most 0 is no step beyond the wave's own), and the longest time the
// output stays silent (below 1 % of the amplitude; a sine passes that in a sample or two).
struct SwitchFigure
{
    double stepDb = 0.0, gapMs = 0.0;
};

inline SwitchFigure switchFigure (FxType type, const std::function<void (FxParams&)>& configure, double hz, float rate,
                                  bool switchOn)
{
    FxParams params (rate);
    configure (params);
    const int onIndex = fxFirstParamOffset ((int) type);
    FxRack rack;
    rack.prepare (rate);
    // The switch falls at a step edge where the sine is well away from a zero crossing.
    const int total = (int) (1.0f * rate), at = ((int) (0.5037f * rate) / effectStep) * effectStep;
    const auto input = testSine (total, hz, rate, 0.5f);
    auto left = input, right = input;
    for (int offset = 0; offset < total; offset += effectStep)
    {
        params.values[onIndex] = (offset >= at) == switchOn ? 1.0f : 0.0f;
        rack.process (left.data() + offset, right.data() + offset, std::min (effectStep, total - offset), params.ctx);
    }
    const int window = (int) (0.2f * rate);
    const auto largestStep = [&] (int from, int to)
    {
        double worst = 0.0;
        for (int i = std::max (from, 1); i < to; ++i)
            worst = std::max (worst, (double) std::abs (left[(size_t) i] - left[(size_t) i - 1]));
        return worst;
    };
    const int settleFrom = at + window;
    const double own = std::max (largestStep (at - window, at), largestStep (settleFrom, total));
    SwitchFigure figure;
    figure.stepDb = 20.0 * std::log10 (std::max (largestStep (at, settleFrom), 1e-12) / std::max (own, 1e-12));
    int run = 0, longest = 0;
    for (int i = at; i < settleFrom; ++i)
    {
        run = std::abs (left[(size_t) i]) < 0.005f ? run + 1 : 0;
        longest = std::max (longest, run);
    }
    figure.gapMs = 1000.0 * longest / rate;
    return figure;
}

} // namespace fxtest
