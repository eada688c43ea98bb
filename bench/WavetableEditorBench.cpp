#include "processor/SylvorProcessor.h"
#include "core/wavetable/FrameTools.h"
#include "ui/look/NeonLookAndFeel.h"
#include "ui/pages/WavetableEditor.h"

#include <benchmark/benchmark.h>

#include <memory>

// The wavetable editor's views that repaint while the user works: the wave at mouse rate while
// drawing (its screen, the two neighbouring frames and the glowing current frame, three 513-point
// paths) and the strip of thumbnails after every commit, each at display scales 1 and 2.
namespace
{
struct WavetableEditorBench
{
    juce::ScopedJuceInitialiser_GUI framework;
    SylvorProcessor processor;
    ui::NeonLookAndFeel lookAndFeel;
    std::unique_ptr<ui::WavetableEditor> editor;

    WavetableEditorBench()
    {
        editor = std::make_unique<ui::WavetableEditor> (processor);
        editor->setLookAndFeel (&lookAndFeel);
        editor->setBounds (0, 0, 1168, 520);
        editor->setVisible (true);

        // 32 frames from a sine to a bright saw, a middle frame shown: both neighbours exist and
        // every frame is busy.
        std::vector<float> saw (400);
        for (size_t h = 0; h < saw.size(); ++h)
            saw[h] = 0.6f / (float) (h + 1);
        UserTable table;
        table.frames = { harmonicsToFrame ({ 1.0f }), harmonicsToFrame (saw) };
        morphFrames (table, 32);
        editor->table = table;
        editor->currentFrame = 12;
        editor->commitTable();
    }

    ~WavetableEditorBench() { editor.reset(); }

    static WavetableEditorBench& get()
    {
        static WavetableEditorBench bench;
        return bench;
    }
};

void paintView (benchmark::State& state, juce::Component& view)
{
    const auto scale = (float) state.range (0);
    juce::Image image (juce::Image::ARGB, (int) ((float) view.getWidth() * scale), (int) ((float) view.getHeight() * scale), true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        view.paintEntireComponent (g, false);
        benchmark::DoNotOptimize (image.getPixelAt (10, 10));
    }
}

void BM_WavetableEditorWavePaint (benchmark::State& state) { paintView (state, WavetableEditorBench::get().editor->wave); }
BENCHMARK (BM_WavetableEditorWavePaint)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);

void BM_WavetableEditorStripPaint (benchmark::State& state) { paintView (state, WavetableEditorBench::get().editor->strip); }
BENCHMARK (BM_WavetableEditorStripPaint)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);

// A commit, which follows every completed edit and every frame picked in the strip: the processor
// builds the playable table from all frames. Tables of 32 and 256 frames.
void BM_WavetableEditorCommit (benchmark::State& state)
{
    auto& bench = WavetableEditorBench::get();
    auto& editor = *bench.editor;
    const auto saved = editor.table;
    morphFrames (editor.table, (int) state.range (0));
    for (auto _ : state)
        editor.commitTable();
    editor.table = saved;
    editor.commitTable();
}
BENCHMARK (BM_WavetableEditorCommit)->Arg (32)->Arg (256)->Unit (benchmark::kMillisecond);

// A commit after a pen release: one frame redrawn, the rest as they were.
void BM_WavetableEditorCommitOneFrameDrawn (benchmark::State& state)
{
    auto& bench = WavetableEditorBench::get();
    auto& editor = *bench.editor;
    const auto saved = editor.table;
    morphFrames (editor.table, (int) state.range (0));
    int i = 0;
    for (auto _ : state)
    {
        auto& frame = editor.table.frames[(size_t) (i * 37) % editor.table.frames.size()];
        frame[(size_t) (i * 11) % frame.size()] *= 0.9f;
        ++i;
        editor.commitTable();
    }
    editor.table = saved;
    editor.commitTable();
}
BENCHMARK (BM_WavetableEditorCommitOneFrameDrawn)->Arg (32)->Arg (256)->Unit (benchmark::kMillisecond);

// A commit after a morph: every frame new. The morph itself is not timed.
void BM_WavetableEditorCommitAllFramesNew (benchmark::State& state)
{
    auto& bench = WavetableEditorBench::get();
    auto& editor = *bench.editor;
    const auto saved = editor.table;
    const UserTable ends[2] = { [&] { auto t = saved; morphFrames (t, (int) state.range (0)); return t; }(),
                                [&] { auto t = saved; morphFrames (t, (int) state.range (0));
                                    for (auto& frame : t.frames)
                                        for (auto& x : frame)
                                            x *= 0.5f;
                                    return t; }() };
    int i = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        editor.table = ends[i++ % 2];
        state.ResumeTiming();
        editor.commitTable();
    }
    editor.table = saved;
    editor.commitTable();
}
BENCHMARK (BM_WavetableEditorCommitAllFramesNew)->Arg (256)->Unit (benchmark::kMillisecond);
} // namespace
