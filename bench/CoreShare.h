#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

// Times the benchmark's loop and reports, as "core%", the share of one core that one iteration
// would take if it ran `ratePerSecond` times a second.
class CoreShare
{
public:
    CoreShare (benchmark::State& s, double ratePerSecond) : state (s), rate (ratePerSecond) {}

    ~CoreShare()
    {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.counters["core%"] = benchmark::Counter (100.0 * rate * elapsed.count(), benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& state;
    double rate;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

// Paints the component whole at the display scale of the benchmark's argument, `ratePerSecond`
// times a second for the core share, calling `before` ahead of every frame.
template <typename BeforeEachFrame = void (*)()>
void paintInto (benchmark::State& state, juce::Component& component, double ratePerSecond, BeforeEachFrame before = [] {})
{
    const auto scale = (float) state.range (0);
    juce::Image image (juce::Image::ARGB, (int) std::ceil ((float) component.getWidth() * scale),
                       (int) std::ceil ((float) component.getHeight() * scale), true);
    const CoreShare share (state, ratePerSecond);
    for (auto _ : state)
    {
        before();
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        component.paintEntireComponent (g, false);
        benchmark::DoNotOptimize (image.getPixelAt (10, 10));
    }
}
