#include "ui/shell/Header.h"
#include "ui/shell/HeaderCompositor.h"
#include "tests/ui/shell/MainViewFixture.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/Drawings.h"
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

// The banner shades the scan lines into its own image when nothing paints over it; the view then
// leaves it out. The reference is the same region drawn plainly, where the view draws the lines
// over everything and each control draws itself.
struct HeaderScanLines : uitest::MainViewFixture
{
    ui::Header& header() { return view->getHeader(); }
    ui::HeaderCompositor& compositor() { return view->getHeaderCompositor(); }

    void SetUp() override
    {
        uitest::MainViewFixture::SetUp();
        header().stopTimer();
        header().getState().time = 11.0;
    }

    // The region painted with the header shading the lines in if it can, and plainly; whether the
    // header shaded them.
    bool paintBoth (float scale, juce::Rectangle<int> region, juce::Image& drawn, juce::Image& reference)
    {
        const int before = compositor().getScanLinePasses();
        {
            const uitest::ScopedDrawing shortcuts (uitest::Drawing::shortcuts);
            drawn = paintViewRegion (*view, scale, region);
        }
        const bool byHeader = compositor().getScanLinePasses() > before;
        {
            const uitest::ScopedDrawing plain (uitest::Drawing::plain);
            reference = paintViewRegion (*view, scale, region);
        }
        EXPECT_EQ (compositor().getScanLinePasses(), before + (byHeader ? 1 : 0)) << "plain drawing leaves them to the view";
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
// drawing itself because it fades) the view draws the lines there, once, and at a scale between
// whole pixels too.
TEST_F (HeaderScanLines, LeftToTheViewWhileSomethingPaintsOverOrAtAFractionalScale)
{
    auto& drag = view->getDragOverlay();
    const juce::Rectangle<int> whole { 0, 0, 1200, 120 };
    struct Case
    {
        const char* what;
        float scale;
        int glitch, dragSource;
        float masterAlpha;
    };
    const Case cases[] = { { "glitch", 1.0f, 3, 0, 1.0f }, { "glitch", 2.0f, 2, 0, 1.0f }, { "drag", 1.0f, 0, 1, 1.0f },
                           { "drag", 2.0f, 0, 1, 1.0f },   { "1.5x", 1.5f, 0, 0, 1.0f },   { "faded", 1.0f, 0, 0, 0.6f } };
    for (const auto& c : cases)
    {
        header().getState().glitchTicks = c.glitch;
        drag.dragSource = c.dragSource;
        view->getMasterKnob().setAlpha (c.masterAlpha);
        juce::Image drawn, reference;
        EXPECT_FALSE (paintBoth (c.scale, (whole.toFloat() * c.scale).toNearestInt(), drawn, reference)) << c.what;
        EXPECT_EQ (uitest::differingPixels (drawn, reference, 0), 0) << c.what << " " << c.scale;
    }
    header().getState().glitchTicks = 0;
    drag.dragSource = 0;
    view->getMasterKnob().setAlpha (1.0f);
}

// The compositor knows what it drew in the pass now painting, from the header's paint to the
// view's scan lines: the controls the pass reaches that it blended (their own paint then draws
// nothing), and the scan lines; the scan lines end the pass.
TEST_F (HeaderScanLines, KnowsWhatItDrewInThePassUntilTheScanLinesEndIt)
{
    const uitest::ScopedDrawing shortcuts (uitest::Drawing::shortcuts);
    auto& presetBar = view->getPresetBar();
    // A pass over the preset bar alone: the header paints first.
    const juce::Rectangle<int> region { 300, 10, 100, 30 };
    juce::Image image (juce::Image::ARGB, 1200, 64, true);
    {
        juce::Graphics g (image);
        g.reduceClipRegion (region);
        header().paintEntireComponent (g, false);
    }
    EXPECT_TRUE (compositor().isBlended (0)) << "the preset bar";
    EXPECT_FALSE (compositor().isBlended (8)) << "the master knob, outside the pass";
    EXPECT_TRUE (compositor().headerHasScanLines());

    // The preset bar's own paint in that pass draws nothing: the header has it already.
    const auto before = image.createCopy();
    {
        juce::Graphics g (image);
        g.setOrigin (presetBar.getPosition());
        presetBar.getCachedComponentImage()->paint (g);
    }
    EXPECT_EQ (uitest::differingPixels (before, image, 0), 0);

    // The view's scan lines end the pass: drawn everywhere but over the header.
    juce::Image below (juce::Image::ARGB, 1200, 100, true);
    {
        juce::Graphics g (below);
        compositor().paintScanLines (g);
    }
    EXPECT_EQ (uitest::pixelAt (below, 10, 30).getAlpha(), 0) << "the header's rows";
    EXPECT_GT (uitest::pixelAt (below, 10, 66).getAlpha(), 0) << "a line below the header";
    EXPECT_FALSE (compositor().isBlended (0));
    EXPECT_FALSE (compositor().headerHasScanLines());
}

// The lines really are there: every third view row of the banner is darker than the row below it
// by the lines' blend, at 1x and 2x, with the header drawing them or the view.
struct HeaderScanLinePixels : HeaderScanLines, uitest::BothDrawings
{
};

TEST_P (HeaderScanLinePixels, EveryThirdRowDarkened)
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
        const auto name = juce::String ("view_top_scanlines_") + (plain() ? "plain_" : "");
        EXPECT_TRUE (uitest::saveScreenshot (paintViewRegion (*view, (float) scale, top), name + suffix).existsAsFile());
        header().getState().glitchTicks = 3;
        EXPECT_TRUE (uitest::saveScreenshot (paintViewRegion (*view, (float) scale, top), name + "glitch_" + suffix).existsAsFile());
        header().getState().glitchTicks = 0;
    }
}
ORBLITH_BOTH_DRAWINGS (HeaderScanLinePixels);
} // namespace
