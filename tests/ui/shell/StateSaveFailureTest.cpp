#include "processor/SylvorProcessor.h"
#include "ui/shell/SylvorEditor.h"
#include "tests/support/ScopedTestHome.h"
#include "tests/ui/support/MessagePump.h"
#include "tests/ui/windows/DialogRecorder.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Turns the message loop until the condition holds; false when it never did.
bool pumpUntil (const std::function<bool()>& condition)
{
    for (int turn = 0; turn < 6000 && ! condition(); ++turn)
        uitest::pumpMessages (5);
    return condition();
}

// A state that cannot be saved (a full disk) is said where the musician looks, once, over the
// editor at the editor's scale; while saves go on failing nothing more is said, and once one works
// the next failure is a new one to tell.
TEST (StateSaveFailure, IsToldOnceOverTheEditorAtItsScale)
{
    ScopedTestHome home;
    SylvorProcessor processor;
    bool diskFull = true;
    int attempts = 0;
    processor.saveStateWhenSettled ([&]
    {
        ++attempts;
        return diskFull ? juce::Result::fail ("Could not write to /home/m/.config/Orblith.settings") : juce::Result::ok();
    }, 20);
    uitest::DialogRecorder boxes;
    SylvorEditor editor (processor);
    editor.setSize (2 * SylvorEditor::minWidth, 2 * SylvorEditor::minHeight);
    auto& view = editor.getMainView();
    const auto change = [&] (float master) { processor.parameterObjects[0]->setValueNotifyingHost (master); };

    change (0.3f);
    ASSERT_TRUE (pumpUntil ([&] { return attempts >= 1; }));
    view.timerCallback();
    ASSERT_EQ (boxes.warnings.size(), 1u);
    EXPECT_EQ (boxes.warnings[0].title, "Save failed");
    EXPECT_TRUE (boxes.warnings[0].message.startsWith ("Could not write to /home/m/.config/Orblith.settings"));
    EXPECT_TRUE (boxes.warnings[0].message.contains ("as soon as there is room")) << boxes.warnings[0].message;
    EXPECT_NEAR (boxes.warnings[0].scale, 2.0f * SylvorEditor::minWidth / 1200.0f, 1.0e-3f);

    // Failing on, after more changes too: nothing more.
    change (0.4f);
    ASSERT_TRUE (pumpUntil ([&] { return attempts >= 4; }));
    view.timerCallback();
    EXPECT_EQ (boxes.warnings.size(), 1u);

    // Room again: the retry saves; nothing is said. A new failure later is told.
    diskFull = false;
    const int before = attempts;
    ASSERT_TRUE (pumpUntil ([&] { return attempts > before; }));
    view.timerCallback();
    EXPECT_EQ (boxes.warnings.size(), 1u);
    diskFull = true;
    change (0.5f);
    ASSERT_TRUE (pumpUntil ([&] { return attempts > before + 1; }));
    view.timerCallback();
    EXPECT_EQ (boxes.warnings.size(), 2u);

    processor.editorBeingDeleted (&editor);
}
} // namespace
