/*
 * Benchmarks one editor knob: painting it into an image at display scale 1 or 2, and its
 * modulation refresh when its inputs repeat. Painting is timed for a knob with no routings and for
 * one with two modulation routings to its parameter. A process-wide KnobBench builds the
 * processor, routes the modulation slots, and creates and primes both knobs once, and every
 * benchmark reuses them.
 */
#include "core/ModSource.h"
#include "processor/SylvorProcessor.h"
#include "ui/controls/Knob.h"
#include "core/Parameters.h"
#include "ui/look/NeonLookAndFeel.h"
#include "ui/parameters/SetParameterValue.h"

#include <benchmark/benchmark.h>

#include <memory>

// The editor's knob: one paint (idle and modulated, at display scales 1 and 2) and the timer's
// modulation refresh when nothing changed, which every knob runs 30 times a second.
namespace
{
struct KnobBench
{
    // Declared first so the framework is initialised before the processor, look-and-feel and knobs
    // are built, and shut down after them.
    juce::ScopedJuceInitialiser_GUI framework;
    SylvorProcessor processor;
    ui::NeonLookAndFeel lookAndFeel;
    std::unique_ptr<ui::Knob> idle, modulated;

    KnobBench()
    {
        auto& tree = processor.apvts;
        const auto route = [&] (int slot, int source, float amount)
        {
            // Slots are laid out stride apart from modSlot1: slot 5 starts at modSlot1 + 5 *
            // modSlotStride.
            const int base = ParamIndex::modSlot1 + ParamIndex::modSlotStride * slot;
            ui::setParameterValue (tree, base + ParamIndex::modSrc, (float) source);
            ui::setParameterValue (tree, base + ParamIndex::modDst, (float) destinationChoice (parameterIndexOf ("flt_cutoff")));
            ui::setParameterValue (tree, base + ParamIndex::modAmt, amount);
        };
        route (0, modLfo1, 0.35f);
        route (5, modEnv2, -0.2f);

        idle = std::make_unique<ui::Knob> (tree, parameterIndexOf ("flt_reso"), "Reso");
        modulated = std::make_unique<ui::Knob> (tree, parameterIndexOf ("flt_cutoff"), "Cutoff");
        for (auto* knob : { idle.get(), modulated.get() })
        {
            knob->setLookAndFeel (&lookAndFeel);
            knob->setBounds (0, 0, 64, 80);
            knob->setVisible (true);
            // Primes each knob with the same arguments that BM_KnobRefreshUnchanged passes, so
            // that benchmark times the unchanged path.
            knob->refreshModulation (0.1f, modLfo1);
        }
    }

    ~KnobBench()
    {
        idle.reset();
        modulated.reset();
    }

    static KnobBench& get()
    {
        static KnobBench bench;
        return bench;
    }
};

void paintKnob (benchmark::State& state, bool modulatedKnob)
{
    auto& bench = KnobBench::get();
    auto& knob = modulatedKnob ? *bench.modulated : *bench.idle;
    const auto scale = (float) state.range (0);
    // The knob's 64 by 80 bounds scaled, for example 128 by 160 pixels at scale 2.
    juce::Image image (juce::Image::ARGB, (int) (64 * scale), (int) (80 * scale), true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        knob.paintEntireComponent (g, false);
        // Reading a pixel keeps the paint from being treated as unused.
        benchmark::DoNotOptimize (image.getPixelAt (10, 10));
    }
}

void BM_KnobPaintIdle (benchmark::State& state) { paintKnob (state, false); }
void BM_KnobPaintModulated (benchmark::State& state) { paintKnob (state, true); }
BENCHMARK (BM_KnobPaintIdle)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_KnobPaintModulated)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);

void BM_KnobRefreshUnchanged (benchmark::State& state)
{
    auto& knob = *KnobBench::get().modulated;
    for (auto _ : state)
        knob.refreshModulation (0.1f, modLfo1);
}
BENCHMARK (BM_KnobRefreshUnchanged)->Unit (benchmark::kNanosecond);
} // namespace
