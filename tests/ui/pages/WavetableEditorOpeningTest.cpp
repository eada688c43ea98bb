#include "tests/ui/shell/MainViewFixture.h"
#include "tests/ui/support/SyntheticMouse.h"

namespace
{
struct WavetableEditorOpening : uitest::MainViewFixture
{
};

// A double-click on oscillator A's display (page point 184, 82; view point 200, 186) opens the
// editor on oscillator A, whatever component of the page lies there.
TEST_F (WavetableEditorOpening, ADoubleClickOnOscillatorAsDisplayOpensTheEditor)
{
    auto& page = view->getOscPage();
    page.setVisible (true);
    const juce::Point<int> inPage (184, 82);
    ASSERT_EQ (page.getBounds().getPosition() + inPage, juce::Point<int> (200, 186));
    auto* target = page.getComponentAt (inPage);
    ASSERT_NE (target, nullptr);

    auto& editor = view->getWavetableEditor();
    ASSERT_FALSE (editor.isVisible());
    uitest::MouseSequence (*target).doubleClick (target->getLocalPoint (&page, inPage).toFloat());
    EXPECT_TRUE (editor.isVisible());
    EXPECT_EQ (editor.oscillator, 0);
    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (16, 104, 1168, 520));
    EXPECT_EQ (processor.userTables[0].frames, editor.table.frames);
}
} // namespace
