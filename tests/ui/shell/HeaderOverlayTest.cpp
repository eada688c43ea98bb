#include "ui/controls/Knob.h"
#include "ui/shell/Header.h"
#include "ui/shell/HeaderCompositor.h"
#include "tests/ui/shell/MainViewFixture.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/Drawings.h"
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

// Blended by the header or drawn by each control itself (plain drawing), the banner looks the
// same to the pixel, with a control hovered and at rest, and while a glitch runs (when each draws
// itself either way).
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
            const auto paintDrawing = [&] (uitest::Drawing drawing)
            {
                const uitest::ScopedDrawing scoped (drawing);
                return paintTop (scale);
            };
            const auto blended = paintDrawing (uitest::Drawing::shortcuts);
            const auto drawn = paintDrawing (uitest::Drawing::plain);
            EXPECT_EQ (uitest::differingPixels (blended, drawn, 0), 0) << scale << " " << glitch;
            // The controls are there: the preset bar's box differs from the bare banner.
            const auto box = (juce::Rectangle<int> (262, 8, 498, 50).toFloat() * scale).toNearestInt();
            const auto bare = [&]
            {
                // Plainly drawn, the banner alone holds none of the controls.
                const uitest::ScopedDrawing plain (uitest::Drawing::plain);
                return uitest::paintComponent (header, scale);
            }();
            EXPECT_GT (uitest::differingPixels (blended.getClippedImage (box), bare.getClippedImage (box), 8),
                       box.getWidth() * box.getHeight() / 2)
                << scale;
        }
}

// A control's image is rendered once for a pixel scale and again only after it repaints; frames
// that only move the glows blend it as it is.
TEST_F (HeaderOverlays, ImageRenderedAgainOnlyAfterTheControlRepaints)
{
    const uitest::ScopedDrawing drawing (uitest::Drawing::shortcuts);
    auto& header = view->getHeader();
    auto& compositor = view->getHeaderCompositor();
    header.stopTimer();
    auto* master = compositor.getOverlayImage (8);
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
    EXPECT_EQ (compositor.getOverlayImage (8), nullptr);
    paintTop (1.0f);
}
} // namespace
