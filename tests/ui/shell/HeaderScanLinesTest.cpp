#include "ui/shell/Header.h"
#include "tests/ui/shell/MainViewFixture.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/Screenshots.h"

#include <cmath>

namespace
{
// The main view painted as the window paints a repaint region: into an image of the region's
// size (physical pixels), cleared, with the context's origin at the region's corner and the clip
// the region, at the window's scale.
juce::Image paintViewRegion (juce::Component& view, float scale, juce::Rectangle<int> region)
{
    juce::Image image (juce::Image::ARGB, region.getWidth(), region.getHeight(), true);
    juce::LowLevelGraphicsSoftwareRenderer context (image, -region.getPosition(), juce::RectangleList<int> (region.withZeroOrigin()));
    context.addTransform (juce::AffineTransform::scale (scale));
    juce::Graphics g (context);
    view.paintEntireComponent (g, false);
    return image;
}

// The banner puts the scan lines into its own image when nothing paints over it; the view then
// leaves it out. The reference is the same view with a clear layer over everything that paints
// nothing, which keeps the header from drawing the lines (it cannot know the layer draws
// nothing), so the view draws them everywhere as it always did; and the same with the header's
// controls drawing themselves.
struct HeaderScanLines : uitest::MainViewFixture
{
    juce::Component clearLayer;

    ui::Header& header() { return view->getHeader(); }

    void SetUp() override
    {
        uitest::MainViewFixture::SetUp();
        header().stopTimer();
        header().getState().time = 11.0;
        view->addChildComponent (clearLayer);
        clearLayer.setBounds (view->getLocalBounds());
        // The first pass asks the header for the lines.
        uitest::paintComponent (*view, 1.0f);
    }

    // The region painted with the header drawing the lines if it can, and the references; whether
    // the header drew them.
    bool paintBoth (float scale, juce::Rectangle<int> region, juce::Image& drawn, juce::Image& reference)
    {
        const int before = header().getScanLinePasses();
        drawn = paintViewRegion (*view, scale, region);
        const bool byHeader = header().getScanLinePasses() > before;

        clearLayer.setVisible (true);
        reference = paintViewRegion (*view, scale, region);
        header().setBlendsOverlays (false);
        const auto selfDrawn = paintViewRegion (*view, scale, region);
        header().setBlendsOverlays (true);
        clearLayer.setVisible (false);
        EXPECT_EQ (header().getScanLinePasses(), before + (byHeader ? 1 : 0)) << "a layer over it keeps it off";
        EXPECT_EQ (uitest::differingPixels (selfDrawn, reference, 0), 0) << "controls drawing themselves";
        return byHeader;
    }
};

// Regions as the glows and the controls ask for them, at whole pixels: across the header, over
// the preset bar, over the edge and into the tabs below, and corners at rows that are not a
// multiple of the lines' spacing; at scale 1, 2 and 3.
TEST_F (HeaderScanLines, SameToThePixelInAnyRegionAndTheHeaderDrawsThemWhenAlone)
{
    const juce::Rectangle<int> regions[] = { { 0, 0, 1200, 64 }, { 37, 0, 690, 64 }, { 250, 4, 530, 58 },
                                             { 0, 59, 1200, 20 }, { 1040, 1, 150, 100 }, { 400, 62, 20, 2 } };
    for (const float scale : { 1.0f, 2.0f, 3.0f })
        for (const auto& area : regions)
        {
            // Regions start anywhere in physical pixels: at 2x an odd corner splits a view pixel.
            const auto region = (area.toFloat() * scale).toNearestInt().translated (1, 1);
            juce::Image drawn, reference;
            const bool byHeader = paintBoth (scale, region, drawn, reference);
            EXPECT_TRUE (byHeader) << scale << " " << area.toString();
            // At 3x the framework's own gradient edge moves a colour step by a pixel in some
            // regions and not in others (a level of one in one column): the edge made once may
            // differ from one drawn into the region by that much, and no more.
            EXPECT_EQ (uitest::differingPixels (drawn, reference, scale < 3.0f ? 0 : 1), 0) << scale << " " << area.toString();
            EXPECT_LE (uitest::differingPixels (drawn, reference, 0), scale < 3.0f ? 0 : 8) << scale << " " << area.toString();
        }
}

// While something paints over the banner (a glitch moving the marks, a drag's cable, a control
// drawing itself) the view draws the lines there, once, and at a scale between whole pixels too.
TEST_F (HeaderScanLines, LeftToTheViewWhileSomethingPaintsOverOrAtAFractionalScale)
{
    auto& drag = view->getDragOverlay();
    const juce::Rectangle<int> whole { 0, 0, 1200, 120 };
    struct Case
    {
        const char* what;
        float scale;
        int glitch, dragSource;
    };
    const Case cases[] = { { "glitch", 1.0f, 3, 0 }, { "glitch", 2.0f, 2, 0 }, { "drag", 1.0f, 0, 1 },
                           { "drag", 2.0f, 0, 1 }, { "1.5x", 1.5f, 0, 0 } };
    for (const auto& c : cases)
    {
        header().getState().glitchTicks = c.glitch;
        drag.dragSource = c.dragSource;
        juce::Image drawn, reference;
        EXPECT_FALSE (paintBoth (c.scale, (whole.toFloat() * c.scale).toNearestInt(), drawn, reference)) << c.what;
        EXPECT_EQ (uitest::differingPixels (drawn, reference, 0), 0) << c.what << " " << c.scale;
    }
    header().getState().glitchTicks = 0;
    drag.dragSource = 0;

    // Not asked by a view, a banner of its own draws none.
    ui::Header alone (processor);
    alone.stopTimer();
    alone.setBounds (0, 0, 1200, 64);
    uitest::paintComponent (alone, 2.0f);
    EXPECT_EQ (alone.getScanLinePasses(), 0);
}

// The lines really are there: every third view row of the banner is darker than the row below it
// by the lines' blend, at 1x and 2x, with the header drawing them.
TEST_F (HeaderScanLines, EveryThirdRowDarkened)
{
    for (const int scale : { 1, 2 })
    {
        const auto image = paintViewRegion (*view, (float) scale, { 0, 0, 1200 * scale, 64 * scale });
        int darker = 0, lighter = 0;
        for (int row = 0; row + 1 < 60; ++row)
            for (int x = 20; x < 1200; x += 97)
            {
                const auto here = image.getPixelAt (x * scale, row * scale), below = image.getPixelAt (x * scale, (row + 1) * scale);
                const int sum = here.getRed() + here.getGreen() + here.getBlue(), next = below.getRed() + below.getGreen() + below.getBlue();
                if (row % 3 == 0)
                    darker += sum < next ? 1 : 0;
                else if (row % 3 == 1)
                    lighter += sum < next ? 1 : 0;
            }
        // 20 line rows and 20 rows after them, 13 samples each: nearly every sample on a line
        // row is darker than the row below, which the glows' slow fades seldom make.
        EXPECT_GT (darker, 220) << scale;
        EXPECT_LT (lighter, 80) << scale;

        // The top of the view, lines drawn by the banner and, while a glitch runs, by the view.
        const juce::Rectangle<int> top { 0, 0, 1200 * scale, 110 * scale };
        const auto suffix = juce::String (scale) + "x";
        EXPECT_TRUE (uitest::saveScreenshot (paintViewRegion (*view, (float) scale, top), "view_top_scanlines_" + suffix).existsAsFile());
        header().getState().glitchTicks = 3;
        EXPECT_TRUE (uitest::saveScreenshot (paintViewRegion (*view, (float) scale, top), "view_top_scanlines_glitch_" + suffix).existsAsFile());
        header().getState().glitchTicks = 0;
    }
}
} // namespace
