/*
 * Builds the whole editor on the processor and saves pictures of it. The first test sizes the
 * editor 1200 and then 1800 px wide, shows each of the five pages in turn, paints it, and checks
 * that the lit tab's underline is cyan where the scale puts it. The second paints at twice the
 * pixel density, then with the preset browser and with the wavetable editor showing. TearDown
 * tells the processor about the editor before destroying it.
 */
#include "core/ModSource.h"
#include "ui/look/Palette.h"
#include "ui/shell/SylvorEditor.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/ProcessorFixture.h"
#include "tests/ui/support/Screenshots.h"

namespace
{
// The whole editor, each page in turn, at the window sizes of scale 1 and 1.5 and on a display of
// twice the pixel density, saved for looking at.
struct MainViewScreenshots : uitest::ProcessorFixture
{
    std::unique_ptr<SylvorEditor> editor;

    void SetUp() override { editor = std::make_unique<SylvorEditor> (processor); }

    void TearDown() override
    {
        // Called before reset, while the pointer still points at a live editor.
        processor.editorBeingDeleted (editor.get());
        editor.reset();
    }

    void showTab (int tab)
    {
        auto& view = editor->getMainView();
        // The tab is lit by hand because showPage switches pages without moving the tabs;
        // dontSendNotification keeps the click handler out of it.
        view.getTab (tab).setToggleState (true, juce::dontSendNotification);
        view.showPage (tab);
    }
};

TEST_F (MainViewScreenshots, EveryPageAtScaleOneAndOneAndAHalf)
{
    const char* names[] = { "osc", "mod", "fx", "arp", "matrix" };
    struct Size
    {
        int width;
        const char* suffix;
    };
    const Size sizes[] = { { 1200, "1x" }, { 1800, "1.5x" } };
    for (const auto& size : sizes)
    {
        // Height is seven tenths of the width: 1200 gives 840, 1800 gives 1260.
        editor->setSize (size.width, size.width * 7 / 10);
        for (int tab = 0; tab < 5; ++tab)
        {
            showTab (tab);
            const auto image = uitest::paintComponent (*editor);
            ASSERT_EQ (image.getWidth(), size.width);
            EXPECT_TRUE (uitest::saveScreenshot (image, juce::String ("main_view_") + names[tab] + "_" + size.suffix).existsAsFile());

            // The lit tab's underline glows cyan under its text, wherever the scale puts it.
            const float s = (float) size.width / 1200.0f;
            // Tab rectangles at scale 1 start at x 16, 90 px apart, then scale: tab 3 at 1.5
            // becomes (429, 105, 126, 42).
            const auto tabArea = juce::Rectangle<float> (16.0f + 90.0f * (float) tab, 70.0f, 84.0f, 28.0f) * s;
            // closestIn finds the pixel in that area nearest cyan; it passes within a tolerance of
            // 60.
            EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, tabArea.toNearestInt(), ui::Palette::cyan), ui::Palette::cyan, 60))
                << names[tab] << " " << size.suffix;
        }
    }
}

TEST_F (MainViewScreenshots, DenseDisplayAndOverlays)
{
    // Values other than the defaults, picked up by the tick, so the picture shows moved knobs.
    set ("master", -20.0f);
    set ("glide", 0.4f);
    auto& view = editor->getMainView();
    view.timerCallback();
    EXPECT_TRUE (uitest::saveScreenshot (uitest::paintComponent (*editor, 2.0f), "main_view_osc_2x").existsAsFile());

    view.showBrowser (true);
    EXPECT_TRUE (uitest::saveScreenshot (uitest::paintComponent (*editor), "main_view_browser_1x").existsAsFile());
    // The browser is closed first, so the wavetable editor is pictured alone.
    view.showBrowser (false);
    view.openWavetableEditor (0);
    EXPECT_TRUE (uitest::saveScreenshot (uitest::paintComponent (*editor), "main_view_wavetable_editor_1x").existsAsFile());
}
} // namespace
