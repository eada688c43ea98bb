/*
 * Checks the editor a processor creates: its size and look, its resize limits, how its main view
 * is scaled inside it, and what it paints. Each test gets its editor from the fixture's
 * createEditor, whose deleter tells the processor before deleting the editor. The main view keeps
 * its 1200 by 840 bounds and is scaled by a transform, so the tests compare bounds in view
 * coordinates and map them with getLocalArea to see where they land in the editor.
 */
#include "ui/controls/Knob.h"
#include "ui/look/NeonLookAndFeel.h"
#include "ui/look/Palette.h"
#include "ui/shell/SylvorEditor.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/ProcessorFixture.h"
#include "tests/ui/support/TestDisplay.h"

#include <memory>
#include <utility>

namespace
{
struct SylvorEditorTest : uitest::ProcessorFixture
{
    // Deleted as a host deletes an editor.
    struct EditorDeleter
    {
        // Not owned: it is the fixture's processor, which is destroyed after the test body and so
        // after every editor the test holds.
        SylvorProcessor* processor;
        void operator() (juce::AudioProcessorEditor* editor) const
        {
            // The processor hears of the editor while it is still a whole object; deleting first
            // would hand it a dangling pointer.
            processor->editorBeingDeleted (editor);
            delete editor;
        }
    };
    using EditorPtr = std::unique_ptr<juce::AudioProcessorEditor, EditorDeleter>;

    // The raw pointer from createEditor is wrapped at once, so a failed ASSERT later in a test
    // still runs the deleter.
    EditorPtr createEditor() { return EditorPtr (processor.createEditor(), EditorDeleter { &processor }); }
};

TEST_F (SylvorEditorTest, ProcessorCreatesTheNeonEditorAt1200By840)
{
    auto editor = createEditor();
    // A different editor type casts to null; the ASSERT stops the test there, before any later
    // line dereferences it.
    auto* sylvor = dynamic_cast<SylvorEditor*> (editor.get());
    ASSERT_NE (sylvor, nullptr);
    EXPECT_EQ (editor->getWidth(), 1200);
    EXPECT_EQ (editor->getHeight(), 840);
    EXPECT_NE (dynamic_cast<ui::NeonLookAndFeel*> (&sylvor->getMainView().getLookAndFeel()), nullptr);
    EXPECT_EQ (sylvor->getMainView().getParentComponent(), editor.get());
    EXPECT_TRUE (sylvor->getMainView().isVisible());
    EXPECT_EQ (sylvor->getTooltipWindow().getParentComponent(), editor.get());
    EXPECT_EQ (sylvor->getTooltipWindow().getName(), "tooltip");
}

// Windows of their own (menus, alerts, file choosers, the wrapper's Options menu and audio
// settings) take the application's default look: the editor's while it lives, the framework's
// again before the editor's look is destroyed.
TEST_F (SylvorEditorTest, ItsLookIsTheApplicationsDefaultWhileItLives)
{
    // The default is taken before any editor exists and must not be a neon look, so the last check
    // shows that the editor's going restored a default.
    auto* before = &juce::LookAndFeel::getDefaultLookAndFeel();
    ASSERT_EQ (dynamic_cast<ui::NeonLookAndFeel*> (before), nullptr);
    {
        auto editor = createEditor();
        auto& look = editor->getLookAndFeel();
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &look);
        uitest::ensureDisplay();
        // The alert window is given no look of its own, so it takes the application's default, as
        // the editor's other windows do.
        juce::AlertWindow alert ("Save failed", "Could not write", juce::MessageBoxIconType::WarningIcon);
        EXPECT_EQ (&alert.getLookAndFeel(), &look);

        // A second editor takes over; the first one going leaves the second's in place.
        auto second = createEditor();
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &second->getLookAndFeel());
        // The first editor goes while the second lives; the default must stay the second's look
        // rather than fall back to the framework's.
        editor.reset();
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &second->getLookAndFeel());
    }
    // Both editors are gone when the block closes, so no neon look may remain the default.
    EXPECT_EQ (dynamic_cast<ui::NeonLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}

TEST_F (SylvorEditorTest, ResizesAt10To7WithinItsLimits)
{
    auto editor = createEditor();
    EXPECT_TRUE (editor->isResizable());
    auto* constrainer = editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    // The limits are 0.75 and 2 times the 1200 by 840 size, both at the fixed 10:7 ratio.
    EXPECT_EQ (constrainer->getMinimumWidth(), 900);
    EXPECT_EQ (constrainer->getMinimumHeight(), 630);
    EXPECT_EQ (constrainer->getMaximumWidth(), 2400);
    EXPECT_EQ (constrainer->getMaximumHeight(), 1680);
    EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), 1200.0 / 840.0);

    struct Case
    {
        juce::Rectangle<int> asked, got;
    };
    // 1500 by 1050 is inside the limits and kept; 600 by 420 is raised to the minimum; 3000 by
    // 2100 is cut to the maximum.
    const Case cases[] = { { { 0, 0, 1500, 1050 }, { 0, 0, 1500, 1050 } },
                           { { 0, 0, 600, 420 }, { 0, 0, 900, 630 } },
                           { { 0, 0, 3000, 2100 }, { 0, 0, 2400, 1680 } } };
    for (const auto& c : cases)
    {
        editor->setBoundsConstrained (c.asked);
        EXPECT_EQ (editor->getBounds(), c.got) << c.asked.toString();
    }
}

TEST_F (SylvorEditorTest, MainViewScalesWithTheWidthAndKeepsItsBounds)
{
    auto editor = createEditor();
    auto& view = static_cast<SylvorEditor&> (*editor).getMainView();
    // The scale is width / 1200: 1800 gives 1.5, 900 gives 0.75, and ending at 1200 gives 1.0.
    const std::pair<int, float> sizes[] = { { 1800, 1.5f }, { 900, 0.75f }, { 1200, 1.0f } };
    for (const auto& [width, scale] : sizes)
    {
        // Height is width × 7 / 10, so 1800 gives 1260 and 900 gives 630.
        editor->setSize (width, width * 7 / 10);
        // Only the transform changes with size, so the view and its children, such as the master
        // knob, keep the same bounds in view coordinates.
        EXPECT_EQ (view.getBounds(), juce::Rectangle<int> (0, 0, 1200, 840));
        EXPECT_EQ (view.getTransform(), juce::AffineTransform::scale (scale)) << width;
        EXPECT_EQ (view.getMasterKnob().getBounds(), juce::Rectangle<int> (1114, 2, 68, 62));
    }

    // At 1.5 the view fills the editor: its bottom-right keyboard corner lands at 1.5 times its place.
    editor->setSize (1800, 1260);
    // The expected rectangle is the keyboard's view bounds times 1.5: 24, 1104, 1752, 138 come
    // from 16, 736, 1168, 92.
    EXPECT_EQ (editor->getLocalArea (&view, view.getKeyboard().getBounds()), juce::Rectangle<int> (24, 1104, 1752, 138));
}

TEST_F (SylvorEditorTest, PaintsTheBackgroundColourBehindTheView)
{
    auto editor = createEditor();
    auto& view = static_cast<SylvorEditor&> (*editor).getMainView();
    // With the view hidden, the centre pixel can only show what the editor paints itself.
    view.setVisible (false);
    // No background fill, so the image starts transparent and the background colour must come from
    // the editor.
    const auto image = uitest::paintComponent (*editor, 1.0f, false);
    EXPECT_EQ (uitest::pixelAt (image, 600, 400), ui::Palette::background);
}

// The editor leaves the area its view covers to the view; at sizes where the scaled view falls a
// fraction of a pixel short of the edges, nothing is left unpainted there either.
TEST_F (SylvorEditorTest, EveryPixelIsOpaqueAtScaledSizes)
{
    auto editor = createEditor();
    // At 1001 by 701 the scale is about 0.834, so the view's 840 rows cover about 700.7 pixels of
    // 701.
    for (const auto [width, height] : { std::pair (1000, 700), std::pair (1001, 701), std::pair (1333, 933), std::pair (2400, 1680) })
    {
        editor->setSize (width, height);
        // Painted with no background fill, so any pixel that neither the editor nor the view
        // covers keeps alpha 0 and is counted.
        const auto image = uitest::paintComponent (*editor, 1.0f, false);
        int transparent = 0;
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                transparent += pixels.getPixelColour (x, y).getAlpha() < 255 ? 1 : 0;
        // The width is streamed so a failure names its size.
        EXPECT_EQ (transparent, 0) << width;
    }
}
} // namespace
