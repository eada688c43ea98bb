/*
 * Tests the notice the main view shows when the processor reports no open output device. The
 * fixture installs two processor callbacks: one answers from outputOpen, the other counts calls
 * that open the audio settings. Until those are set the notice stays hidden. Once set, each tick
 * shows or hides it from the answer; it sits inside and above the visualizer, and a click on it
 * opens the settings. Screenshots check its magenta frame at scales 1 and 2.
 */
#include "ui/look/Palette.h"
#include "ui/shell/SylvorEditor.h"
#include "tests/support/AllocationCounter.h"
#include "tests/ui/shell/MainViewFixture.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/MessagePump.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/RepaintCounter.h"
#include "tests/ui/support/Screenshots.h"

namespace
{
struct NoOutputNoticeTest : uitest::MainViewFixture
{
    // What the output query answers; the test flips it to open a device.
    bool outputOpen = false;
    // Counts calls to openAudioSettings.
    int settingsOpened = 0;

    void reportOutput()
    {
        // Both lambdas capture the fixture, which lives as long as the processor in this test.
        processor.outputDeviceOpen = [this] { return outputOpen; };
        processor.openAudioSettings = [this] { ++settingsOpened; };
    }
};

TEST_F (NoOutputNoticeTest, ShownExactlyWhileNoOutputIsOpenAndLeadsToTheSettings)
{
    auto& notice = view->getNoOutputNotice();
    view->timerCallback();
    EXPECT_FALSE (notice.isVisible()) << "a host that says nothing has an output";

    reportOutput();
    view->timerCallback();
    ASSERT_TRUE (notice.isVisible());
    EXPECT_TRUE (view->getVisualizer().getBounds().contains (notice.getBounds())) << "where the voices show";
    // A higher child index means the notice is painted over the visualizer.
    EXPECT_GT (view->getIndexOfChildComponent (&notice), view->getIndexOfChildComponent (&view->getVisualizer()));

    notice.triggerClick();
    // The click arrives as a message, so the loop must run before the count changes.
    uitest::pumpMessages (50);
    EXPECT_EQ (settingsOpened, 1);

    // While nothing changes, a tick neither allocates nor repaints.
    view->timerCallback();
    auto& repaints = uitest::RepaintCounter::attachTo (*view);
    repaints.count = 0;
    // The idle tick must leave the thread's allocation count and the repaint count unchanged.
    const auto before = allocationsOnThisThread();
    view->timerCallback();
    EXPECT_EQ (allocationsOnThisThread(), before);
    EXPECT_EQ (repaints.count, 0);
    uitest::RepaintCounter::detach (*view);

    outputOpen = true;
    // One tick is enough to hide the notice once a device opens.
    view->timerCallback();
    EXPECT_FALSE (notice.isVisible()) << "gone once a device opens";
}

TEST_F (NoOutputNoticeTest, ScreenshotsAtScaleOneAndTwo)
{
    reportOutput();
    // Built after the callbacks are set, so its first tick sees no output.
    SylvorEditor editor (processor);
    editor.getMainView().timerCallback();
    for (const float scale : { 1.0f, 2.0f })
    {
        const auto image = uitest::paintComponent (editor, scale);
        const auto name = juce::String ("no_output_notice_") + (scale > 1.0f ? "2x" : "1x");
        EXPECT_TRUE (uitest::saveScreenshot (image, name).existsAsFile());
        // The plate's magenta frame shows on its left edge.
        const auto edge = juce::Rectangle<float> (290.0f, 660.0f, 6.0f, 40.0f) * scale;
        EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, edge.toNearestInt(), ui::Palette::magenta), ui::Palette::magenta, 80))
            << name;
    }
    // The editor lives on the stack, so the processor is told before the scope's end destroys it.
    processor.editorBeingDeleted (&editor);
}
} // namespace
