/*
 * Checks that the editor's size and page outlive the app: one processor opens an editor, resizes
 * it, picks a tab and stores its state, and a fresh processor that reads that state must open an
 * editor at the same size on the same page. A second test feeds hand-built state documents whose
 * stored placement is out of range, of the wrong type or not an object, and expects an editor
 * within the limits. Each test runs under a scoped test home.
 */
#include "processor/SylvorProcessor.h"
#include "ui/shell/SylvorEditor.h"
#include "tests/support/ScopedTestHome.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Opens an editor the way a host does and tears it down in the order the processor expects: it is
// told the editor is going before the editor is deleted.
struct OpenedEditor
{
    explicit OpenedEditor (SylvorProcessor& p)
        : processor (p), editor (dynamic_cast<SylvorEditor*> (p.createEditor()))
    {
    }
    ~OpenedEditor()
    {
        processor.editorBeingDeleted (editor);
        delete editor;
    }
    SylvorProcessor& processor;
    SylvorEditor* editor;
};

// The state the app stores at exit and reads at the next start.
juce::MemoryBlock storedPlacementState (int width, int page)
{
    SylvorProcessor processor;
    {
        OpenedEditor opened (processor);
        // The height keeps the width's 10:7 ratio, so 1500 wide gives the 1050 checked after the
        // restart.
        opened.editor->setSize (width, width * 7 / 10);
        // The notification is sent synchronously so that the page switches before the editor
        // closes.
        opened.editor->getMainView().getTab (page).setToggleState (true, juce::sendNotificationSync);
    }
    // The state is read only once the block above has destroyed the editor, so it holds what the
    // editor left at close.
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return state;
}
} // namespace

TEST (EditorPlacement, TheNextStartOpensAtTheSameSizeAndPage)
{
    ScopedTestHome home;
    const auto state = storedPlacementState (1500, 3);

    SylvorProcessor next;
    next.setStateInformation (state.getData(), (int) state.getSize());
    OpenedEditor opened (next);
    EXPECT_EQ (opened.editor->getWidth(), 1500);
    EXPECT_EQ (opened.editor->getHeight(), 1050);
    auto& view = opened.editor->getMainView();
    EXPECT_TRUE (view.getArpPage().isVisible());
    EXPECT_FALSE (view.getOscPage().isVisible());
    EXPECT_TRUE (view.getTab (3).getToggleState());
    EXPECT_FALSE (view.getTab (0).getToggleState());

    // The placement is the app's, not the sound's: A/B and preset documents never carry it.
    EXPECT_FALSE (next.writeState().contains ("\"editor\""));
}

TEST (EditorPlacement, StoredValuesOutsideTheLimitsOpenWithinThem)
{
    ScopedTestHome home;
    struct Case
    {
        const char* placement;
        int width, page;
    };
    // A width above the limit comes back at 2400 and a page above it at 4, a width below it at 900
    // and a negative page at 0; a width that is not a number, or a placement that is not an
    // object, opens at 1200 on page 0, even when a valid page is given.
    const Case cases[] = {
        { R"({"width": 99999, "page": 42})", 2400, 4 },
        { R"({"width": 10, "page": -3})", 900, 0 },
        { R"({"width": "wide", "page": 2})", 1200, 0 },
        { R"("no object")", 1200, 0 },
    };
    for (const auto& c : cases)
    {
        SylvorProcessor processor;
        // A minimal state document whose only content is the placement under "editor".
        const juce::String state = R"({"format": "sylvor-state", "version": 2, "editor": )" + juce::String (c.placement) + "}";
        processor.setStateInformation (state.toRawUTF8(), (int) state.getNumBytesAsUTF8());
        OpenedEditor opened (processor);
        EXPECT_EQ (opened.editor->getWidth(), c.width) << c.placement;
        EXPECT_TRUE (opened.editor->getMainView().getPage (c.page).isVisible()) << c.placement;
    }
}
