#include "bench/MainViewHarness.h"
#include "ui/shell/MainBackground.h"

#include <benchmark/benchmark.h>

// The editor's main view: the 33 ms tick when nothing changes (what the editor costs while the
// user does nothing), a repaint of the whole view with its background already rendered (what a
// page switch costs) and the background's rendering at display scales 1, 1.5 and 2 (what a change
// of scale costs once).
namespace
{
using MainViewBench = MainViewHarness;

void BM_MainViewTickUnchanged (benchmark::State& state)
{
    auto& view = *MainViewBench::get().view;
    view.showPage ((int) state.range (0));
    view.timerCallback();
    for (auto _ : state)
        view.timerCallback();
}
BENCHMARK (BM_MainViewTickUnchanged)->Arg (0)->Arg (4)->Unit (benchmark::kMicrosecond);

void BM_MainViewRepaintCached (benchmark::State& state)
{
    auto& view = *MainViewBench::get().view;
    view.showPage (0);
    const auto scale = (float) state.range (0) / 2.0f;
    juce::Image image (juce::Image::ARGB, (int) (1200 * scale), (int) (840 * scale), true);
    const auto paint = [&]
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        view.paintEntireComponent (g, false);
    };
    paint();   // renders the background at this scale
    for (auto _ : state)
    {
        paint();
        benchmark::DoNotOptimize (image.getPixelAt (10, 10));
    }
}
BENCHMARK (BM_MainViewRepaintCached)->Arg (2)->Arg (3)->Unit (benchmark::kMillisecond);

void BM_MainBackgroundRender (benchmark::State& state)
{
    MainViewBench::get();
    const auto scale = (float) state.range (0) / 2.0f;
    for (auto _ : state)
        benchmark::DoNotOptimize (ui::renderMainBackground (1200, 840, scale));
}
BENCHMARK (BM_MainBackgroundRender)->Arg (2)->Arg (3)->Arg (4)->Unit (benchmark::kMillisecond);
} // namespace
