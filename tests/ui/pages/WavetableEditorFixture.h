#pragma once

#include "core/Parameters.h"
#include "core/wavetable/FrameTools.h"
#include "ui/look/NeonLookAndFeel.h"
#include "ui/pages/WavetableEditor.h"
#include "tests/ui/support/ProcessorFixture.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace uitest
{
// A wavetable editor whose choosers, menu and warning boxes are recorded instead of shown (they
// would need a display); their results are handed in by the tests.
struct RecordingWavetableEditor : ui::WavetableEditor
{
    using ui::WavetableEditor::WavetableEditor;

    std::vector<std::pair<juce::String, juce::String>> warnings;
    int importChoosers = 0, exportChoosers = 0, morphMenus = 0;

    void launchImportChooser() override { ++importChoosers; }
    void launchExportChooser() override { ++exportChoosers; }
    void showMorphMenu() override { ++morphMenus; }
    void showWarning (const juce::String& title, const juce::String& message) override { warnings.emplace_back (title, message); }
};

// The editor at its size in the main view (1168 x 520: a wave of 828 x 252, bars of 828 x 170, a
// strip of 150 x 468) on a real processor, in the editor's look, visible but on no window.
struct WavetableEditorFixture : ProcessorFixture
{
    ui::NeonLookAndFeel lookAndFeel;
    std::unique_ptr<RecordingWavetableEditor> editor;

    void SetUp() override
    {
        editor = std::make_unique<RecordingWavetableEditor> (processor);
        editor->setLookAndFeel (&lookAndFeel);
        editor->setBounds (0, 0, 1168, 520);
        editor->setVisible (true);
    }

    void TearDown() override { editor.reset(); }

    // Opens the editor on a table as the main view does.
    void open (UserTable table, int osc = 0, int frame = 0)
    {
        editor->oscillator = osc;
        editor->table = std::move (table);
        editor->currentFrame = frame;
        editor->commitTable();
    }

    // Frames that differ from each other and everywhere inside: frame k is a sine of harmonic
    // k + 1 at amplitude 0.9.
    static UserTable distinctFrames (int count, const char* name = "Test")
    {
        UserTable table;
        table.name = name;
        for (int k = 0; k < count; ++k)
        {
            std::vector<float> magnitudes ((size_t) (k % 32) + 1, 0.0f);
            magnitudes.back() = 0.9f;
            table.frames.push_back (harmonicsToFrame (magnitudes));
        }
        return table;
    }

    static std::vector<float> sine (float amplitude = 1.0f) { return harmonicsToFrame ({ amplitude }); }

    juce::TextButton& button (const juce::String& text)
    {
        for (auto& b : editor->toolButtons)
            if (b->getButtonText() == text)
                return *b;
        ADD_FAILURE() << "no button " << text;
        return *editor->toolButtons.front();
    }

    float tableChoice (int osc) const { return raw (ParamIndex::oscA + ParamIndex::oscStride * osc + ParamIndex::oscTable); }

    // The processor holds exactly the editor's table for its oscillator and plays it.
    ::testing::AssertionResult processorPlaysTheCopy() const
    {
        const int osc = editor->oscillator;
        const auto& stored = processor.userTables[osc];
        if (stored.name != editor->table.name || stored.frames != editor->table.frames)
            return ::testing::AssertionFailure() << "the processor's table differs from the editor's";
        if (tableChoice (osc) != 5.0f)
            return ::testing::AssertionFailure() << "the oscillator's table choice is " << tableChoice (osc);
        return ::testing::AssertionSuccess();
    }
};
} // namespace uitest
