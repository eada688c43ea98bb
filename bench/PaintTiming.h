#pragma once

#include "bench/CoreShare.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <benchmark/benchmark.h>

#include <cmath>

// Paints the component into an image at the display scale given as the benchmark's argument,
// once per iteration, after `before`, and reports its core share at the rate.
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
