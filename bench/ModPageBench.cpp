#include "bench/PaintTiming.h"
#include "bench/MainViewHarness.h"
#include "core/Parameters.h"
#include "ui/parameters/SetParameterValue.h"

#include <benchmark/benchmark.h>

// The modulation page's displays: their timer ticks when nothing changed (the four envelope
// displays at 30 a second, the LFO editor at 60, the page's sync check at 10) and their paints at
// display scales 1 and 2: an envelope display (at 30 a second, the rate of a handle drag) and the
// LFO editor with an 8-point drawn shape and a moving playhead (at 60, its rate while an LFO runs).
namespace
{
// The shared main view on the Mod page, with the page's timers stopped; LFO 1 plays "Steps".
struct ModPageBench
{
    MainViewHarness& harness = MainViewHarness::get();
    SylvorProcessor& processor = harness.processor;
    ui::ModPage& page = harness.view->getModPage();

    ModPageBench()
    {
        harness.view->showPage (1);
        page.stopTimer();
        page.lfoEditor.stopTimer();
        for (auto& section : page.envSections)
            section.display->stopTimer();
        page.selectLfo (0);
        page.loadShapePoints (ui::ModPage::shapePreset (4));
        ui::setParameterValue (processor.apvts, ParamIndex::env1 + 1, 0.6f);
        // One tick each, so the ticks below find nothing new.
        for (auto& section : page.envSections)
            section.display->timerCallback();
        page.lfoEditor.timerCallback();
    }

    static ModPageBench& get()
    {
        static ModPageBench bench;
        return bench;
    }
};

void BM_EnvelopeDisplaysTickUnchanged (benchmark::State& state)
{
    auto& page = ModPageBench::get().page;
    const CoreShare share (state, 30.0);
    for (auto _ : state)
        for (auto& section : page.envSections)
            section.display->timerCallback();
}
BENCHMARK (BM_EnvelopeDisplaysTickUnchanged)->Unit (benchmark::kMicrosecond);

void BM_LfoEditorTickUnchanged (benchmark::State& state)
{
    auto& page = ModPageBench::get().page;
    const CoreShare share (state, 60.0);
    for (auto _ : state)
        page.lfoEditor.timerCallback();
}
BENCHMARK (BM_LfoEditorTickUnchanged)->Unit (benchmark::kMicrosecond);

void BM_ModPageSyncCheck (benchmark::State& state)
{
    auto& page = ModPageBench::get().page;
    const CoreShare share (state, 10.0);
    for (auto _ : state)
        page.timerCallback();
}
BENCHMARK (BM_ModPageSyncCheck)->Unit (benchmark::kMicrosecond);

// Arg: the display scale.
void BM_EnvelopeDisplayPaint (benchmark::State& state)
{
    auto& page = ModPageBench::get().page;
    paintInto (state, *page.envSections[0].display, 30.0);
}
BENCHMARK (BM_EnvelopeDisplayPaint)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);

// Arg: the display scale. The playhead moves on every frame, as it does while the LFO runs: the
// tick reads the phase and the frame draws it.
void BM_LfoEditorPaint (benchmark::State& state)
{
    auto& bench = ModPageBench::get();
    float phase = 0.0f;
    paintInto (state, bench.page.lfoEditor, 60.0,
               [&]
               {
                   phase = phase < 0.99f ? phase + 0.01f : 0.0f;
                   bench.processor.lfoPhases[0].store (phase, std::memory_order_relaxed);
                   bench.page.lfoEditor.timerCallback();
               });
    bench.processor.lfoPhases[0].store (0.0f, std::memory_order_relaxed);
}
BENCHMARK (BM_LfoEditorPaint)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
} // namespace
