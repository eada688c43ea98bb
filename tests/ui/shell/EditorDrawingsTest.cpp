#include "ui/shell/SylvorEditor.h"
#include "tests/ui/support/Drawings.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/ProcessorFixture.h"
#include "tests/ui/support/Screenshots.h"

#include <cmath>
#include <memory>

// The whole editor drawn with its shortcuts past the framework's drawing and plainly, on every
// page, at rest and busy (a loud trace with sparks, the header glitching, an LFO's playhead with
// its trail), at the window sizes of scale 1, 1.5 and 2: within a level everywhere.
namespace
{
struct EditorDrawings : uitest::ProcessorFixture
{
    std::unique_ptr<SylvorEditor> editor;

    void SetUp() override
    {
        editor = std::make_unique<SylvorEditor> (processor);
        editor->getMainView().stopTimer();
        editor->getMainView().getHeader().stopTimer();
        editor->getMainView().getVisualizer().stopTimer();
    }

    void TearDown() override
    {
        processor.editorBeingDeleted (editor.get());
        editor.reset();
    }

    juce::Image paintAs (uitest::Drawing drawing)
    {
        const uitest::ScopedDrawing scoped (drawing);
        return editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    }

    void makeBusy()
    {
        auto& view = editor->getMainView();
        auto& header = view.getHeader().getState();
        header.time = 9.5;
        header.glitchTicks = 3;
        header.glitchAmount = 0.4f;
        processor.lfoPhases[0].store (0.37f);
        auto& visualizer = view.getVisualizer();
        auto& state = visualizer.getState();
        state.random.setSeed (7);
        for (int n = 0; n < ui::VisualizerState::historySize; ++n)
            state.scopeHistory[(size_t) n] = 0.7f * (float) std::sin (n * 0.061) + 0.2f * (float) std::sin (n * 0.83);
        state.markScopeChanged();
        for (int tick = 0; tick < 40; ++tick)
            state.step (0.8f, 0.7f, 48000.0, (float) visualizer.getWidth(), (float) visualizer.getHeight());
    }
};

TEST_F (EditorDrawings, EveryPageLooksTheSameWithinALevelWithTheShortcutsOrWithout)
{
    const char* names[] = { "osc", "mod", "fx", "arp", "matrix" };
    for (const bool busy : { false, true })
    {
        if (busy)
            makeBusy();
        for (const float scale : { 1.0f, 1.5f, 2.0f })
        {
            editor->setSize (juce::roundToInt (1200.0f * scale), juce::roundToInt (840.0f * scale));
            for (int page = 0; page < 5; ++page)
            {
                auto& view = editor->getMainView();
                view.getTab (page).setToggleState (true, juce::dontSendNotification);
                view.showPage (page);
                // A first paint settles what the editor keeps between paints (the visualizer's sun
                // joins its backdrop once the loudness holds still).
                paintAs (uitest::Drawing::shortcuts);
                const auto shortcuts = paintAs (uitest::Drawing::shortcuts), plain = paintAs (uitest::Drawing::plain);
                EXPECT_EQ (uitest::differingPixels (shortcuts, plain, 1), 0) << names[page] << " " << scale << (busy ? " busy" : "");
                if (page == 1 && busy && scale == 2.0f)
                    uitest::saveScreenshot (plain, "editor_mod_busy_plain_2x");
            }
        }
    }
}
} // namespace
