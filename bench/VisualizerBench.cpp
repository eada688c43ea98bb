#include "bench/PaintTiming.h"
#include "processor/SylvorProcessor.h"
#include "ui/controls/NeonKeyboard.h"
#include "ui/displays/Visualizer.h"
#include "ui/look/Palette.h"
#include "ui/shell/Header.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

// The animated parts of the editor: the visualizer's tick and paint (60 times a second) at
// silence and at their worst (400 sparks, every band up, a full trace), the header's paint (30
// times a second) plain and glitching, and a full keyboard paint, at display scales 1 and 2. Each
// reports the share of one core it would take at its rate ("core%"; the keyboard's at 60 paints a
// second, which only a glissando reaches: it repaints only when a key changes).
namespace
{
struct AnimationBench
{
    juce::ScopedJuceInitialiser_GUI framework;
    SylvorProcessor processor;
    std::unique_ptr<ui::Visualizer> visualizer;
    std::unique_ptr<ui::Header> header;
    std::unique_ptr<ui::NeonKeyboard> keyboard;
    std::vector<ui::VisualizerState::Particle> fullSparks;

    AnimationBench()
    {
        visualizer = std::make_unique<ui::Visualizer> (processor);
        header = std::make_unique<ui::Header> (processor);
        keyboard = std::make_unique<ui::NeonKeyboard> (processor.keyboardState, juce::MidiKeyboardComponent::horizontalKeyboard);
        visualizer->stopTimer();
        header->stopTimer();
        visualizer->setBounds (0, 0, 1168, 96);
        header->setBounds (0, 0, 1200, 64);

        // As the main view sets the keyboard up.
        keyboard->setAvailableRange (24, 96);
        keyboard->setKeyWidth (27.0f);
        keyboard->setScrollButtonsVisible (false);
        keyboard->setColour (juce::MidiKeyboardComponent::whiteNoteColourId, ui::Palette::background);
        keyboard->setColour (juce::MidiKeyboardComponent::keySeparatorLineColourId, juce::Colours::transparentBlack);
        keyboard->setColour (juce::MidiKeyboardComponent::shadowColourId, juce::Colours::transparentBlack);
        keyboard->setBounds (0, 0, 1168, 92);
        for (const int note : { 36, 40, 43, 61 })
            processor.keyboardState.noteOn (1, note, 1.0f);

        // The worst scene: a loud signal with a full trace, every band up, 400 sparks.
        auto& s = visualizer->getState();
        s.random.setSeed (1);
        for (int n = 0; n < ui::VisualizerState::historySize; ++n)
            s.scopeHistory[(size_t) n] = 0.9f * (float) std::sin (n * 0.071) + 0.1f * (float) std::sin (n * 0.9);
        s.energy = 1.0f;
        s.buildTrace (s.findTrigger(), 1168.0f, 96.0f);
        while (s.particles.size() < (size_t) ui::VisualizerState::maxParticles)
            s.spawnSparks();
        fullSparks = s.particles;
    }

    // Back to the worst scene: 400 sparks (copied into the existing list), every band up.
    void makeWorst()
    {
        auto& s = visualizer->getState();
        s.particles.assign (fullSparks.begin(), fullSparks.end());
        s.bands.fill (0.75f);
    }

    static AnimationBench& get()
    {
        static AnimationBench bench;
        return bench;
    }
};

void BM_VisualizerTickSilence (benchmark::State& state)
{
    auto& bench = AnimationBench::get();
    ui::Visualizer silent (bench.processor);
    silent.stopTimer();
    silent.setBounds (0, 0, 1168, 96);
    const CoreShare share (state, 60.0);
    for (auto _ : state)
        silent.timerCallback();
}
BENCHMARK (BM_VisualizerTickSilence)->Unit (benchmark::kMillisecond);

void BM_VisualizerTickWorst (benchmark::State& state)
{
    auto& bench = AnimationBench::get();
    auto& s = bench.visualizer->getState();
    const CoreShare share (state, 60.0);
    for (auto _ : state)
    {
        // As while sound plays: new samples every tick, so the transform runs.
        bench.makeWorst();
        s.markScopeChanged();
        s.step (1.0f, 1.0f, 48000.0, 1168.0f, 96.0f);
    }
}
BENCHMARK (BM_VisualizerTickWorst)->Unit (benchmark::kMillisecond);

void BM_VisualizerPaintSilence (benchmark::State& state)
{
    auto& bench = AnimationBench::get();
    ui::Visualizer silent (bench.processor);
    silent.stopTimer();
    silent.setBounds (0, 0, 1168, 96);
    paintInto (state, silent, 60.0);
}
BENCHMARK (BM_VisualizerPaintSilence)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);

void BM_VisualizerPaintWorst (benchmark::State& state)
{
    auto& bench = AnimationBench::get();
    auto& s = bench.visualizer->getState();
    bench.makeWorst();
    s.buildTrace (s.findTrigger(), 1168.0f, 96.0f);
    // The loudness moves every frame while sound plays, so the sky with its sun is drawn anew
    // each time.
    paintInto (state, *bench.visualizer, 60.0, [&s] { s.energy = s.energy == 1.0f ? 0.999f : 1.0f; });
}
BENCHMARK (BM_VisualizerPaintWorst)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);

void BM_HeaderTick (benchmark::State& state)
{
    auto& header = *AnimationBench::get().header;
    const CoreShare share (state, 30.0);
    for (auto _ : state)
        header.timerCallback();
}
BENCHMARK (BM_HeaderTick)->Unit (benchmark::kMicrosecond);

void paintHeader (benchmark::State& state, int glitchTicks)
{
    auto& header = *AnimationBench::get().header;
    header.getState().time = 3.0;
    header.getState().glitchTicks = glitchTicks;
    header.getState().glitchAmount = 0.4f;
    paintInto (state, header, 30.0);
    header.getState().glitchTicks = 0;
}

void BM_HeaderPaintPlain (benchmark::State& state) { paintHeader (state, 0); }
void BM_HeaderPaintGlitching (benchmark::State& state) { paintHeader (state, 4); }
BENCHMARK (BM_HeaderPaintPlain)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_HeaderPaintGlitching)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);

void BM_KeyboardPaint (benchmark::State& state) { paintInto (state, *AnimationBench::get().keyboard, 60.0); }
BENCHMARK (BM_KeyboardPaint)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
} // namespace
