#include "bench/AlternatingTimer.h"
#include "bench/MainViewHarness.h"
#include "ui/pages/ModPage.h"
#include "ui/render/Shortcuts.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>

// What the editor's shortcuts past the framework's drawing (ui/render/Shortcuts.h) save: each
// frame below is painted with the shortcuts and plainly in alternating batches on this thread's
// processor clock, at display scale 1 and 2. "shortcuts_us" and "plain_us" are a frame each way,
// "plain_vs_shortcuts" their ratio and "saved%" the share of a core the shortcuts save at the
// frame's rate. The frames: the whole main view (every cached layer blitted), a tick of the
// header's glows with the controls over it and the scan lines, the visualizer while loud sound
// plays (a trace and 400 sparks), and the LFO editor's playhead with its trail.
namespace
{
void timeBothWays (benchmark::State& state, double framesPerSecond, const std::function<void()>& frame)
{
    const bool before = ui::plainDrawing();
    AlternatingTimer timer;
    for (auto _ : state)
        timer.run (
            4,
            [&]
            {
                ui::setPlainDrawing (false);
                frame();
            },
            [&]
            {
                ui::setPlainDrawing (true);
                frame();
            });
    ui::setPlainDrawing (before);
    const auto calls = (double) timer.calls;
    state.counters["shortcuts_us"] = timer.first * 1.0e6 / calls;
    state.counters["plain_us"] = timer.second * 1.0e6 / calls;
    state.counters["plain_vs_shortcuts"] = timer.second / timer.first;
    state.counters["saved%"] = 100.0 * framesPerSecond * (timer.second - timer.first) / calls;
}

// The main view painted into a window-sized image as the window paints a region of it.
struct ViewRegion
{
    juce::Image image;
    juce::Rectangle<int> region;
    float scale;

    ViewRegion (juce::Rectangle<int> viewArea, float s) : region ((viewArea.toFloat() * s).toNearestInt()), scale (s)
    {
        image = juce::Image (juce::Image::ARGB, region.getWidth(), region.getHeight(), true);
    }

    void paint (juce::Component& view)
    {
        juce::LowLevelGraphicsSoftwareRenderer context (image, -region.getPosition(), juce::RectangleList<int> (region.withZeroOrigin()));
        context.addTransform (juce::AffineTransform::scale (scale));
        juce::Graphics g (context);
        view.paintEntireComponent (g, false);
        benchmark::DoNotOptimize (image.getPixelAt (1, 1));
    }
};

void BM_ShortcutsWholeView (benchmark::State& state)
{
    auto& view = *MainViewHarness::get().view;
    view.getHeader().stopTimer();
    view.showPage (0);
    ViewRegion window (view.getLocalBounds(), (float) state.range (0));
    window.paint (view);
    // A whole repaint, as after a resize or a page switch: a few a second at most.
    timeBothWays (state, 5.0, [&] { window.paint (view); });
}
BENCHMARK (BM_ShortcutsWholeView)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);

void BM_ShortcutsHeaderTick (benchmark::State& state)
{
    auto& view = *MainViewHarness::get().view;
    auto& header = view.getHeader();
    header.stopTimer();
    view.showPage (3);
    ViewRegion window (header.getBounds(), (float) state.range (0));
    window.paint (view);
    timeBothWays (state, 1000.0 / ui::Header::timerIntervalMs,
                  [&]
                  {
                      header.getState().time += ui::Header::timerIntervalMs / 1000.0;
                      window.paint (view);
                  });
}
BENCHMARK (BM_ShortcutsHeaderTick)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);

void BM_ShortcutsVisualizerLoud (benchmark::State& state)
{
    auto& view = *MainViewHarness::get().view;
    auto& visualizer = view.getVisualizer();
    visualizer.stopTimer();
    auto& s = visualizer.getState();
    s.random.setSeed (1);
    for (int n = 0; n < ui::VisualizerState::historySize; ++n)
        s.scopeHistory[(size_t) n] = 0.9f * (float) std::sin (n * 0.071) + 0.1f * (float) std::sin (n * 0.9);
    s.markScopeChanged();
    s.energy = 1.0f;
    s.buildTrace (s.findTrigger(), (float) visualizer.getWidth(), (float) visualizer.getHeight());
    while (s.particles.size() < (size_t) ui::VisualizerState::maxParticles)
        s.spawnSparks();
    ViewRegion window (visualizer.getBounds(), (float) state.range (0));
    timeBothWays (state, 60.0, [&] { window.paint (view); });
    s.particles.clear();
}
BENCHMARK (BM_ShortcutsVisualizerLoud)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);

void BM_ShortcutsLfoPlayhead (benchmark::State& state)
{
    auto& harness = MainViewHarness::get();
    auto& view = *harness.view;
    view.showPage (1);
    auto& page = view.getModPage();
    page.stopTimer();
    page.lfoEditor.stopTimer();
    page.selectLfo (0);
    page.loadShapePoints (ui::ModPage::shapePreset (4));
    // The editor's whole area: its surface, the trail, the dot and the texts.
    ViewRegion window (view.getLocalArea (&page.lfoEditor, page.lfoEditor.getLocalBounds()), (float) state.range (0));
    float phase = 0.3f;
    timeBothWays (state, 60.0,
                  [&]
                  {
                      // A tick and the frame it asks for: the trail and the dot where they were and are.
                      phase = phase < 0.99f ? phase + 0.01f : 0.3f;
                      harness.processor.lfoPhases[0].store (phase, std::memory_order_relaxed);
                      page.lfoEditor.timerCallback();
                      window.paint (view);
                  });
    harness.processor.lfoPhases[0].store (0.0f, std::memory_order_relaxed);
}
BENCHMARK (BM_ShortcutsLfoPlayhead)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
} // namespace
