#include "bench/MainViewHarness.h"
#include "ui/controls/ModDrag.h"
#include "ui/controls/ModDragOverlay.h"

#include <benchmark/benchmark.h>

#include <memory>

// Drag-to-modulate and the arpeggiator and matrix pages: one drag step (hit testing the knob and
// tab under the pointer), the frame a drag repaints (the cable's box only) against a whole repaint,
// the arpeggiator page's view ticks when nothing changed, and a full paint of each page's displays.
namespace
{
// The shared main view on the Arp page, with the page's view timers stopped.
struct ModRoutingBench
{
    MainViewHarness& harness = MainViewHarness::get();
    SylvorProcessor& processor = harness.processor;
    std::unique_ptr<ui::MainView>& view = harness.view;

    ModRoutingBench()
    {
        view->getArpPage().arpView.stopTimer();
        view->getArpPage().chordView.stopTimer();
        view->showPage (3);
    }

    static ModRoutingBench& get()
    {
        static ModRoutingBench bench;
        return bench;
    }

    // A drag event of chip L1 at a point of the view.
    juce::MouseEvent dragEvent (juce::Point<float> viewPoint)
    {
        auto& chip = view->getSourceChip (0);
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), chip.getLocalPoint (view.get(), viewPoint),
                                 juce::ModifierKeys::leftButtonModifier, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &chip, &chip, now,
                                 { 17.0f, 11.0f }, now, 1, true);
    }

    static juce::Image paint (juce::Component& c, juce::Rectangle<int> clip, juce::Image& image)
    {
        juce::Graphics g (image);
        g.reduceClipRegion (clip);
        c.paintEntireComponent (g, false);
        return image;
    }
};

void BM_ModDragStep (benchmark::State& state)
{
    auto& bench = ModRoutingBench::get();
    auto& chip = bench.view->getSourceChip (0);
    const juce::Point<float> a (585.0f, 164.0f), b (420.0f, 300.0f);   // the Gate knob, the note roll
    bool flip = false;
    for (auto _ : state)
    {
        ui::updateModDrag (chip, 5, bench.dragEvent ((flip = ! flip) ? a : b));
        benchmark::DoNotOptimize (bench.view->getDragOverlay().getHoveredKnob());
    }
    ui::finishModDrag (chip, bench.dragEvent ({ 5.0f, 830.0f }));
}
BENCHMARK (BM_ModDragStep)->Unit (benchmark::kMicrosecond);

// Arg 0: the area one drag step repaints (the union of two cable boxes); arg 1: the whole view.
void BM_ModDragFrame (benchmark::State& state)
{
    auto& bench = ModRoutingBench::get();
    auto& chip = bench.view->getSourceChip (0);
    ui::updateModDrag (chip, 5, bench.dragEvent ({ 585.0f, 164.0f }));
    ui::updateModDrag (chip, 5, bench.dragEvent ({ 590.0f, 170.0f }));
    const auto box = state.range (0) == 0 ? bench.view->getDragOverlay().getCableBox().getSmallestIntegerContainer()
                                          : bench.view->getLocalBounds();
    juce::Image image (juce::Image::ARGB, 1200, 840, true);
    ModRoutingBench::paint (*bench.view, bench.view->getLocalBounds(), image);   // the background cache
    for (auto _ : state)
        benchmark::DoNotOptimize (ModRoutingBench::paint (*bench.view, box, image).getPixelAt (600, 150));
    ui::finishModDrag (chip, bench.dragEvent ({ 5.0f, 830.0f }));
}
BENCHMARK (BM_ModDragFrame)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);

void BM_ArpViewsTickUnchanged (benchmark::State& state)
{
    auto& page = ModRoutingBench::get().view->getArpPage();
    for (auto _ : state)
    {
        page.arpView.timerCallback();
        page.chordView.timerCallback();
    }
}
BENCHMARK (BM_ArpViewsTickUnchanged)->Unit (benchmark::kMicrosecond);

// Arg 0: the note roll with 32 notes; 1: the chord keyboard; 2: the matrix page.
void BM_PageDisplayPaint (benchmark::State& state)
{
    auto& bench = ModRoutingBench::get();
    auto& page = bench.view->getArpPage();
    std::vector<int> history;
    int last = -1;
    for (int i = 0; i < 32; ++i)
        ui::ArpView::advanceHistory (history, last, 48 + (i * 5) % 24);
    juce::Component* target = &page.arpView;
    if (state.range (0) == 1)
        target = &page.chordView;
    else if (state.range (0) == 2)
        target = &bench.view->getMatrixView();
    for (int i = 0; i < 32; ++i)
    {
        bench.processor.soundingNotes[0] = history[(size_t) i];
        bench.processor.soundingNoteCount = 1;
        page.arpView.timerCallback();
    }
    juce::Image image (juce::Image::ARGB, target->getWidth(), target->getHeight(), true);
    for (auto _ : state)
        benchmark::DoNotOptimize (ModRoutingBench::paint (*target, target->getLocalBounds(), image).getPixelAt (5, 5));
    bench.processor.soundingNoteCount = 0;
}
BENCHMARK (BM_PageDisplayPaint)->Arg (0)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
} // namespace
