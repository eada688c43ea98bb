#include "bench/CoreShare.h"
#include "bench/MainViewHarness.h"
#include "core/Parameters.h"
#include "ui/parameters/SetParameterValue.h"

#include <benchmark/benchmark.h>

#include <cmath>

// The effects page while sound plays: its 33 ms tick with nothing new and with all three live
// displays changing, the repaint of each area the tick may repaint (the distortion panel, the
// fracture's step strip, the resonator panel) and of the rack list, at display scales 1 and 2, as
// the window repaints them: the main view's background and everything on top, clipped to the area.
// "core%" is the share of one core at 30 repaints a second (the rack list's at 60, as while a row is
// dragged; idle it repaints only when a loaded sound changes it).
namespace
{
struct FxPageBench
{
    MainViewHarness& harness = MainViewHarness::get();
    ui::FxPage& page = harness.view->getFxPage();

    FxPageBench()
    {
        harness.view->showPage (2);
        auto& tree = harness.processor.apvts;
        for (const char* id : { "dist_on", "frc_on", "res_on", "rev_on" })
            ui::setParameterValue (tree, parameterIndexOf (id), 1.0f);
        auto& p = harness.processor;
        p.outputPeak[0] = 0.4f;
        p.engine.fx.fracture.step = 3;
        p.engine.fx.fracture.active = true;
        const int notes[] = { 64, 60, 55, 48 };
        for (int k = 0; k < 4; ++k)
            p.soundingNotes[k] = notes[k];
        p.soundingNoteCount = 4;
        page.timerCallback();
    }

    static FxPageBench& get()
    {
        static FxPageBench bench;
        return bench;
    }

    // An area of the page in the main view's coordinates.
    juce::Rectangle<int> inView (juce::Rectangle<int> area) const { return area + page.getPosition(); }
};

void paintArea (benchmark::State& state, juce::Rectangle<int> area, double ratePerSecond)
{
    auto& view = *FxPageBench::get().harness.view;
    const auto scale = (float) state.range (0);
    juce::Image image (juce::Image::ARGB, (int) std::ceil ((float) area.getWidth() * scale),
                       (int) std::ceil ((float) area.getHeight() * scale), true);
    const auto paint = [&]
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()).scaled (scale));
        g.reduceClipRegion (area);
        view.paintEntireComponent (g, false);
    };
    paint();   // the background at this scale
    const CoreShare share (state, ratePerSecond);
    for (auto _ : state)
    {
        paint();
        benchmark::DoNotOptimize (image.getPixelAt (1, 1));
    }
}

void BM_FxPageTickUnchanged (benchmark::State& state)
{
    auto& page = FxPageBench::get().page;
    page.timerCallback();
    const CoreShare share (state, 1000.0 / ui::FxPage::timerIntervalMs);
    for (auto _ : state)
        page.timerCallback();
}
BENCHMARK (BM_FxPageTickUnchanged)->Unit (benchmark::kMicrosecond);

void BM_FxPageTickAllChanging (benchmark::State& state)
{
    auto& bench = FxPageBench::get();
    auto& p = bench.harness.processor;
    int n = 0;
    const CoreShare share (state, 1000.0 / ui::FxPage::timerIntervalMs);
    for (auto _ : state)
    {
        ++n;
        p.outputPeak[0] = 0.2f + 0.001f * (float) (n & 255);
        p.engine.fx.fracture.step = n & 15;
        p.soundingNotes[0] = 60 + (n & 7);
        bench.page.timerCallback();
    }
}
BENCHMARK (BM_FxPageTickAllChanging)->Unit (benchmark::kMicrosecond);

void BM_FxPagePaintDistortion (benchmark::State& state)
{
    auto& bench = FxPageBench::get();
    paintArea (state, bench.inView (bench.page.animatedRegions().distortion), 30.0);
}
void BM_FxPagePaintFractureSteps (benchmark::State& state)
{
    auto& bench = FxPageBench::get();
    paintArea (state, bench.inView (bench.page.animatedRegions().fracture), 30.0);
}
void BM_FxPagePaintResonator (benchmark::State& state)
{
    auto& bench = FxPageBench::get();
    paintArea (state, bench.inView (bench.page.animatedRegions().resonator), 30.0);
}
void BM_FxPagePaintRackList (benchmark::State& state)
{
    auto& bench = FxPageBench::get();
    paintArea (state, bench.inView (bench.page.rackList.getBounds()), 60.0);
}
void BM_FxPagePaintWhole (benchmark::State& state)
{
    auto& bench = FxPageBench::get();
    paintArea (state, bench.inView (bench.page.getLocalBounds()), 30.0);
}
BENCHMARK (BM_FxPagePaintDistortion)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_FxPagePaintFractureSteps)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_FxPagePaintResonator)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_FxPagePaintRackList)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_FxPagePaintWhole)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
} // namespace
