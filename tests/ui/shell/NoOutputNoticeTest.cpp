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
    bool outputOpen = false, outputLost = false;
    int settingsOpened = 0;

    void reportOutput()
    {
        processor.outputDeviceOpen = [this] { return outputOpen; };
        processor.outputDeviceLost = [this] { return outputLost; };
        processor.openAudioSettings = [this] { ++settingsOpened; };
    }

    // A tick that finds the notice as it was neither allocates nor repaints.
    void expectQuietTicks (const char* when)
    {
        view->timerCallback();
        auto& repaints = uitest::RepaintCounter::attachTo (*view);
        repaints.count = 0;
        const auto before = allocationsOnThisThread();
        view->timerCallback();
        EXPECT_EQ (allocationsOnThisThread(), before) << when;
        EXPECT_EQ (repaints.count, 0) << when;
        uitest::RepaintCounter::detach (*view);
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
    EXPECT_GT (view->getIndexOfChildComponent (&notice), view->getIndexOfChildComponent (&view->getVisualizer()));

    notice.triggerClick();
    uitest::pumpMessages (50);
    EXPECT_EQ (settingsOpened, 1);

    expectQuietTicks ("while nothing changes");

    outputOpen = true;
    view->timerCallback();
    EXPECT_FALSE (notice.isVisible()) << "gone once a device opens";
}

TEST_F (NoOutputNoticeTest, ADeviceLostOnItsWaySaysItIsAwaitedAndStillLeadsToTheSettings)
{
    auto& notice = view->getNoOutputNotice();
    reportOutput();
    view->timerCallback();
    ASSERT_TRUE (notice.isVisible());
    EXPECT_FALSE (notice.isLost()) << "no device chosen: the words for that";

    outputLost = true;
    view->timerCallback();
    EXPECT_TRUE (notice.isVisible());
    EXPECT_TRUE (notice.isLost());
    notice.triggerClick();
    uitest::pumpMessages (50);
    EXPECT_EQ (settingsOpened, 1);

    expectQuietTicks ("while the device is awaited");

    // Back: the notice goes.
    outputLost = false;
    outputOpen = true;
    view->timerCallback();
    EXPECT_FALSE (notice.isVisible());
}

TEST_F (NoOutputNoticeTest, ScreenshotsAtScaleOneAndTwo)
{
    reportOutput();
    SylvorEditor editor (processor);
    for (const bool lost : { false, true })
    for (const float scale : { 1.0f, 2.0f })
    {
        outputLost = lost;
        editor.getMainView().timerCallback();
        const auto image = uitest::paintComponent (editor, scale);
        const auto name = juce::String (lost ? "lost_output_notice_" : "no_output_notice_") + (scale > 1.0f ? "2x" : "1x");
        EXPECT_TRUE (uitest::saveScreenshot (image, name).existsAsFile());
        // The plate's magenta frame shows on its left edge.
        const auto edge = juce::Rectangle<float> (290.0f, 660.0f, 6.0f, 40.0f) * scale;
        EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, edge.toNearestInt(), ui::Palette::magenta), ui::Palette::magenta, 80))
            << name;
    }
    processor.editorBeingDeleted (&editor);
}
} // namespace
