#include "bench/PaintTiming.h"
#include "core/Parameters.h"
#include "processor/SylvorProcessor.h"
#include "ui/displays/FilterDisplay.h"
#include "ui/displays/WavetableDisplay.h"
#include "ui/parameters/SetParameterValue.h"

#include <benchmark/benchmark.h>

#include <memory>

// The oscillator page's displays: a wavetable display painted 40 times a second while its
// oscillator is on, with its frame stack cached (the usual tick) and drawn anew (while the
// position moves), and a filter display painted 30 times a second while its filter changes, at
// display scales 1 and 2; and the idle ticks of both. Each reports its core share at its rate.
namespace
{
struct OscPageBench
{
    juce::ScopedJuceInitialiser_GUI framework;
    SylvorProcessor processor;
    std::unique_ptr<ui::WavetableDisplay> wavetable;
    std::unique_ptr<ui::FilterDisplay> filter;

    OscPageBench()
    {
        // A busy table (harmonic sweep) half way through, modulated, with sound playing.
        auto& tree = processor.apvts;
        ui::setParameterValue (tree, parameterIndexOf ("osc_a_table"), 1.0f);
        ui::setParameterValue (tree, parameterIndexOf ("osc_a_pos"), 0.5f);
        const int slot = ParamIndex::modSlot1;
        ui::setParameterValue (tree, slot + ParamIndex::modSrc, 5.0f);
        ui::setParameterValue (tree, slot + ParamIndex::modDst, (float) destinationChoice (parameterIndexOf ("osc_a_pos")));
        ui::setParameterValue (tree, slot + ParamIndex::modAmt, 0.3f);
        ui::setParameterValue (tree, parameterIndexOf ("flt_cutoff"), 800.0f);
        ui::setParameterValue (tree, parameterIndexOf ("flt_reso"), 0.5f);
        processor.outputPeak[0] = 0.3f;

        wavetable = std::make_unique<ui::WavetableDisplay> (processor, 0);
        wavetable->stopTimer();
        wavetable->setBounds (0, 0, 361, 92);
        filter = std::make_unique<ui::FilterDisplay> (processor, 0);
        filter->stopTimer();
        filter->setBounds (0, 0, 172, 146);
    }

    ~OscPageBench()
    {
        wavetable.reset();
        filter.reset();
    }

    static OscPageBench& get()
    {
        static OscPageBench bench;
        return bench;
    }
};

constexpr double wavetableRate = 1000.0 / ui::WavetableDisplay::timerIntervalMs;
constexpr double filterRate = 1000.0 / ui::FilterDisplay::timerIntervalMs;

void BM_WavetableDisplayPaintCached (benchmark::State& state)
{
    auto& bench = OscPageBench::get();
    paintInto (state, *bench.wavetable, wavetableRate, [&] { bench.wavetable->timerCallback(); });
}
BENCHMARK (BM_WavetableDisplayPaintCached)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);

void BM_WavetableDisplayPaintUncached (benchmark::State& state)
{
    auto& bench = OscPageBench::get();
    auto& position = *bench.processor.rawValues[(size_t) parameterIndexOf ("osc_a_pos")];
    // The position moves every frame, as while a knob turns: the stack is drawn anew each time.
    paintInto (state, *bench.wavetable, wavetableRate, [&] { position = position.load() == 0.5f ? 0.51f : 0.5f; });
    position = 0.5f;
}
BENCHMARK (BM_WavetableDisplayPaintUncached)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);

void BM_FilterDisplayPaint (benchmark::State& state) { paintInto (state, *OscPageBench::get().filter, filterRate); }
BENCHMARK (BM_FilterDisplayPaint)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);

// The ticks with nothing to draw: an oscillator that is off, a filter that holds still.
void BM_WavetableDisplayTickOff (benchmark::State& state)
{
    auto& bench = OscPageBench::get();
    ui::WavetableDisplay off (bench.processor, 2);
    off.stopTimer();
    const CoreShare share (state, wavetableRate);
    for (auto _ : state)
        off.timerCallback();
}
BENCHMARK (BM_WavetableDisplayTickOff)->Unit (benchmark::kMicrosecond);

void BM_FilterDisplayTickIdle (benchmark::State& state)
{
    auto& filter = *OscPageBench::get().filter;
    const CoreShare share (state, filterRate);
    for (auto _ : state)
        filter.timerCallback();
}
BENCHMARK (BM_FilterDisplayTickIdle)->Unit (benchmark::kMicrosecond);
} // namespace
