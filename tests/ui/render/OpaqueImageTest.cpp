#include "ui/render/OpaqueImage.h"
#include "tests/ui/support/Drawings.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// A source with a different colour in every pixel, so a row or column out of place shows.
juce::Image patternedRgb (int w, int h)
{
    juce::Image image (juce::Image::RGB, w, h, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) (x * 7 + y), (juce::uint8) (y * 11 + 3), (juce::uint8) (x * y + 5)));
    return image;
}

juce::Image canvas (juce::Image::PixelFormat format)
{
    juce::Image image (format, 90, 70, true);
    juce::Graphics g (image);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x80203040), 0.0f, 0.0f, juce::Colour (0xff405060), 90.0f, 70.0f, false));
    g.fillAll();
    return image;
}

int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int differing = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return differing;
}

struct Case
{
    const char* name;
    float contextScale;                          // as a window at 1x or 2x paints
    juce::AffineTransform placement;             // in the context's user space
    std::function<void (juce::Graphics&)> clip;  // what the paint's clip looks like
    bool copiedDirectly;                         // the rows go straight in (else the framework draws)
};

const auto noClip = [] (juce::Graphics&) {};
const auto rectangles = [] (juce::Graphics& g)
{
    // Two repaint regions, as the framework hands a paint several: a rectangle list.
    juce::RectangleList<int> regions;
    regions.add ({ 3, 4, 30, 20 });
    regions.add ({ 40, 30, 41, 33 });
    g.reduceClipRegion (regions);
    g.excludeClipRegion ({ 50, 40, 6, 5 });   // an opaque child in the way
};
const auto roundedPath = [] (juce::Graphics& g)
{
    juce::Path p;
    p.addRoundedRectangle (5.0f, 5.0f, 60.0f, 40.0f, 9.0f);
    g.reduceClipRegion (p);
};

// Both ways the editor draws: with plain drawing the framework draws every image.
struct DrawOpaqueImage : ::testing::Test, uitest::BothDrawings
{
};

// Against the framework's own drawing of the same image: the same pixels in every case, over an
// ARGB canvas (the window's back buffer) and an RGB one.
TEST_P (DrawOpaqueImage, GivesTheFrameworksPixelsWhereverItCopiesRowsItself)
{
    const auto source = patternedRgb (50, 40);
    const Case cases[] = {
        { "whole pixels at 1x", 1.0f, juce::AffineTransform::translation (7.0f, 9.0f), noClip, true },
        { "rectangle clip at 1x", 1.0f, juce::AffineTransform::translation (-5.0f, 12.0f), rectangles, true },
        { "a 2x layer at 2x", 2.0f, juce::AffineTransform::scale (0.5f).translated (4.0f, 3.0f), rectangles, true },
        { "off the canvas", 1.0f, juce::AffineTransform::translation (70.0f, 60.0f), noClip, true },
        { "within an eighth of a pixel", 1.0f, juce::AffineTransform::translation (6.05f, 2.0f), rectangles, true },
        { "half a pixel over", 1.0f, juce::AffineTransform::translation (6.5f, 2.0f), noClip, false },
        { "scaled", 1.0f, juce::AffineTransform::scale (1.5f), noClip, false },
        { "rounded clip", 1.0f, juce::AffineTransform::translation (2.0f, 2.0f), roundedPath, false },
    };
    for (const auto format : { juce::Image::ARGB, juce::Image::RGB })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.name);
            SCOPED_TRACE (format == juce::Image::ARGB ? "ARGB canvas" : "RGB canvas");
            auto expected = canvas (format), actual = canvas (format);
            {
                juce::Graphics g (expected);
                g.addTransform (juce::AffineTransform::scale (c.contextScale));
                c.clip (g);
                g.drawImageTransformed (source, c.placement);
            }
            bool copied = false;
            {
                juce::Graphics g (actual);
                g.addTransform (juce::AffineTransform::scale (c.contextScale));
                c.clip (g);
                copied = ui::drawOpaqueImage (g, source, c.placement);
            }
            EXPECT_EQ (copied, c.copiedDirectly && ! plain());
            EXPECT_EQ (differingPixels (expected, actual), 0);
        }
}

TEST_P (DrawOpaqueImage, LeavesFadedAndTransparentLayerDrawsToTheFramework)
{
    const auto source = patternedRgb (20, 20);
    auto expected = canvas (juce::Image::ARGB), actual = canvas (juce::Image::ARGB);
    for (auto* image : { &expected, &actual })
    {
        juce::Graphics g (*image);
        g.setOpacity (0.5f);
        if (image == &expected)
            g.drawImageTransformed (source, juce::AffineTransform::translation (3.0f, 3.0f));
        else
            EXPECT_FALSE (ui::drawOpaqueImage (g, source, juce::AffineTransform::translation (3.0f, 3.0f)));
        g.setOpacity (1.0f);
        g.beginTransparencyLayer (0.4f);
        if (image == &expected)
            g.drawImageTransformed (source, juce::AffineTransform::translation (30.0f, 30.0f));
        else
            EXPECT_FALSE (ui::drawOpaqueImage (g, source, juce::AffineTransform::translation (30.0f, 30.0f)));
        g.endTransparencyLayer();
    }
    EXPECT_EQ (differingPixels (expected, actual), 0);

    // An image that may hold transparency is the framework's to blend.
    juce::Image argb (juce::Image::ARGB, 10, 10, true);
    juce::Graphics g (actual);
    EXPECT_FALSE (ui::drawOpaqueImage (g, argb, {}));
}

ORBLITH_BOTH_DRAWINGS (DrawOpaqueImage);
} // namespace
