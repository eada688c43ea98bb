#include "ui/controls/Knob.h"
#include "ui/shell/Header.h"
#include "tests/ui/shell/MainViewFixture.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/RepaintCounter.h"

namespace
{
// The controls over the header (preset bar, A/B, copy, undo, redo, voice mode, glide, master)
// blended by the header into its glows.
struct HeaderOverlays : uitest::MainViewFixture
{
    juce::Image paintTop (float scale)
    {
        const auto whole = uitest::paintComponent (*view, scale);
        return whole.getClippedImage ({ 0, 0, whole.getWidth(), (int) (64 * scale) }).createCopy();
    }
};

// Blended by the header or drawn by each control itself, the banner looks the same to the pixel,
// with a control hovered and at rest, and while a glitch runs (when each draws itself).
TEST_F (HeaderOverlays, LookTheSameBlendedByTheHeaderOrDrawnThemselves)
{
    auto& header = view->getHeader();
    header.stopTimer();
    header.getState().time = 7.0;
    view->getUndoButton().setEnabled (true);
    for (const float scale : { 1.0f, 2.0f })
        for (const int glitch : { 0, 3 })
        {
            header.getState().glitchTicks = glitch;
            header.setBlendsOverlays (true);
            const auto blended = paintTop (scale);
            header.setBlendsOverlays (false);
            const auto drawn = paintTop (scale);
            EXPECT_TRUE (uitest::imagesMatch (blended, drawn, 0)) << scale << " " << glitch;
            // The controls are there: the preset bar's box differs from the bare banner.
            const auto box = (juce::Rectangle<int> (262, 8, 498, 50).toFloat() * scale).toNearestInt();
            EXPECT_GT (uitest::differingPixels (blended.getClippedImage (box), uitest::paintComponent (header, scale).getClippedImage (box), 8),
                       box.getWidth() * box.getHeight() / 2)
                << scale;
        }
    header.setBlendsOverlays (true);
}

// A control's image is rendered once for a pixel scale and again only after it repaints; frames
// that only move the glows blend it as it is.
TEST_F (HeaderOverlays, ImageRenderedAgainOnlyAfterTheControlRepaints)
{
    auto& header = view->getHeader();
    header.stopTimer();
    auto* master = header.getOverlayImage (8);
    ASSERT_NE (master, nullptr);
    paintTop (2.0f);
    const int first = master->getRenders();
    header.getState().time += 1.0;
    paintTop (2.0f);
    EXPECT_EQ (master->getRenders(), first) << "a frame of the glows";
    view->getMasterKnob().repaint();
    paintTop (2.0f);
    EXPECT_EQ (master->getRenders(), first + 1) << "after its own repaint";
    paintTop (1.0f);
    EXPECT_EQ (master->getRenders(), first + 2) << "another pixel scale";

    // Given another cached image, the control is the header's no more.
    view->getMasterKnob().setCachedComponentImage (nullptr);
    EXPECT_EQ (header.getOverlayImage (8), nullptr);
    paintTop (1.0f);
}
} // namespace
