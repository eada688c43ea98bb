#include "ui/kit/Palette.h"
#include "ui/shell/GlowSprite.h"
#include "ui/shell/LayerStack.h"
#include "ui/shell/SignatureImage.h"
#include "ui/shell/SignatureMask.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/PixelProbe.h"

#include <gtest/gtest.h>

#include <cmath>

// The header's cached layers must look like drawing them directly: a glow stamped from its sprite
// like a radial gradient fill, the resampled picture like fitting the whole picture as a mask.
namespace
{
juce::Image blankAt (float scale, int w = 1200, int h = 64)
{
    return uitest::filledCanvas ((float) w, (float) h, scale, ui::Palette::background);
}

TEST (GlowSprite, StampLooksLikeARadialGradientFill)
{
    struct Case
    {
        float scale;
        juce::Point<float> centre;
    };
    const Case cases[] = { { 1.0f, { 600.0f, 32.0f } }, { 1.0f, { 143.37f, -5.2f } }, { 2.0f, { 1100.6f, 70.1f } },
                           { 1.5f, { 480.25f, 12.8f } } };
    const float radius = 0.28f * 1200.0f;
    for (const auto& c : cases)
    {
        auto direct = blankAt (c.scale);
        {
            juce::Graphics g (direct);
            g.addTransform (juce::AffineTransform::scale (c.scale));
            g.setGradientFill (juce::ColourGradient (ui::Palette::magenta.withAlpha (0.2f), c.centre, ui::Palette::magenta.withAlpha (0.0f),
                                                     c.centre.translated (radius, 0.0f), true));
            g.fillRect (0.0f, 0.0f, 1200.0f, 64.0f);
        }
        auto stamped = blankAt (c.scale);
        {
            juce::Graphics g (stamped);
            g.addTransform (juce::AffineTransform::scale (c.scale));
            ui::GlowSprite (ui::Palette::magenta, radius, 0.2f, 1.1f * 64.0f, c.scale).draw (g, c.centre);
        }
        EXPECT_TRUE (uitest::imagesMatch (direct, stamped, 2)) << c.scale << " " << c.centre.toString();
        // And it is a glow: brighter near its centre than far from it.
        const int cx = juce::jlimit (0, direct.getWidth() - 1, (int) (c.centre.x * c.scale));
        const int cy = juce::jlimit (0, direct.getHeight() - 1, (int) (c.centre.y * c.scale));
        EXPECT_GT (uitest::pixelAt (stamped, cx, cy).getRed(), ui::Palette::background.getRed() + 30);
    }
}

TEST (SignatureMask, CoversWhatFittingThePictureCoversWithSmoothEdges)
{
    const auto picture = ui::signatureImage();
    ASSERT_TRUE (picture.isValid());
    const juce::Rectangle<int> box { 14, 9, 76, 34 };
    double pictureAlpha = 0.0;
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            pictureAlpha += picture.getPixelAt (x, y).getAlpha();
    for (const float scale : { 1.0f, 1.5f, 2.0f })
    {
        auto direct = blankAt (scale, 120, 64);
        {
            juce::Graphics g (direct);
            g.addTransform (juce::AffineTransform::scale (scale));
            g.setColour (juce::Colours::white);
            g.drawImageWithin (picture, box.getX(), box.getY(), box.getWidth(), box.getHeight(), juce::RectanglePlacement::centred, true);
        }
        const ui::SignatureMask mask (picture, box, scale);
        auto cached = blankAt (scale, 120, 64);
        {
            juce::Graphics g (cached);
            g.addTransform (juce::AffineTransform::scale (scale));
            g.setColour (juce::Colours::white);
            mask.fill (g);
        }

        // The ink the picture holds, scaled to its placed size: area averaging keeps it (point
        // sampling only roughly); and the inked columns and rows agree with fitting the picture
        // to a pixel.
        const auto inkOf = [] (const juce::Image& image)
        {
            double ink = 0.0;
            juce::Rectangle<int> bounds;
            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                    if (const int level = image.getPixelAt (x, y).getGreen() - ui::Palette::background.getGreen(); level > 0)
                    {
                        ink += level;
                        if (level > 64)
                            bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });
                    }
            return std::make_pair (ink, bounds);
        };
        const auto [directInk, directBounds] = inkOf (direct);
        const auto [cachedInk, cachedBounds] = inkOf (cached);
        const auto placedArea = (ui::SignatureMask::placeIn (picture, box) * scale).getWidth() * (ui::SignatureMask::placeIn (picture, box) * scale).getHeight();
        const double exactInk = pictureAlpha / 255.0 * (255 - ui::Palette::background.getGreen()) * placedArea
                                / (picture.getWidth() * picture.getHeight());
        EXPECT_NEAR (cachedInk / exactInk, 1.0, 0.01) << scale;
        EXPECT_NEAR (directInk / exactInk, 1.0, 0.15) << scale;
        EXPECT_LE (std::abs (cachedBounds.getX() - directBounds.getX()), 1) << scale;
        EXPECT_LE (std::abs (cachedBounds.getRight() - directBounds.getRight()), 1) << scale;
        EXPECT_LE (std::abs (cachedBounds.getY() - directBounds.getY()), 1) << scale;
        EXPECT_LE (std::abs (cachedBounds.getBottom() - directBounds.getBottom()), 1) << scale;
        // Inside the placed picture only.
        const auto placed = ui::SignatureMask::placeIn (picture, box) * scale;
        EXPECT_TRUE (placed.expanded (1.0f).contains (cachedBounds.toFloat())) << scale;
    }
}

TEST (SignatureMask, MovesByWholeViewPixelsAndSkipsAnInvalidPicture)
{
    juce::Image square (juce::Image::ARGB, 100, 100, true);
    square.clear (square.getBounds(), juce::Colours::white);
    const ui::SignatureMask mask (square, { 10, 10, 20, 20 }, 2.0f);
    ASSERT_TRUE (mask.isValid());
    EXPECT_EQ (mask.getImage().getWidth(), 40);
    EXPECT_EQ (mask.getOrigin(), juce::Point<int> (20, 20));

    juce::Image image (juce::Image::ARGB, 120, 80, true);
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (2.0f));
        g.setColour (juce::Colours::white);
        mask.fill (g, 5.0f);
    }
    EXPECT_EQ (image.getPixelAt (29, 40).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (30, 40).getAlpha(), 255);
    EXPECT_EQ (image.getPixelAt (69, 40).getAlpha(), 255);
    EXPECT_EQ (image.getPixelAt (70, 40).getAlpha(), 0);

    EXPECT_FALSE (ui::SignatureMask (juce::Image(), { 10, 10, 20, 20 }, 1.0f).isValid());
}
} // namespace

namespace
{
// A premultiplied layer with every alpha from nothing to opaque and colours that differ per channel.
juce::Image rampLayer (int w, int h, juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    g.setGradientFill (juce::ColourGradient (colour.withAlpha (0.0f), 0.0f, 0.0f, colour, (float) w, (float) h, false));
    g.fillAll();
    g.setColour (juce::Colours::white);
    g.drawText ("Aa", image.getBounds(), juce::Justification::centred);
    return image;
}

// A glow sprite's layer and a ramp's, as the header stacks them, with the ramp's image.
struct GlowAndMark
{
    GlowAndMark (juce::Colour glowColour, juce::Colour markColour)
        : markImage (rampLayer (40, 30, markColour)),
          glow (ui::GlowSprite (glowColour, 30.0f, 0.2f, 20.0f, 1.0f).getImage()),
          mark (markImage)
    {
    }
    juce::Image markImage;
    ui::LayerStack::Layer glow, mark;
};

// Flattening the ground and layers gives exactly the framework's fill and whole-pixel draws,
// inside the area only, for layers inside, across and outside its edges.
TEST (LayerStack, FlattensExactlyAsTheFrameworkBlendsInsideTheAreaOnly)
{
    const juce::Image layers[] = { rampLayer (90, 50, ui::Palette::cyan), rampLayer (70, 70, ui::Palette::magenta.withAlpha (0.6f)),
                                   ui::GlowSprite (ui::Palette::violet, 40.0f, 0.2f, 30.0f, 1.0f).getImage() };
    const ui::LayerStack::Layer planar[] = { ui::LayerStack::Layer (layers[0]), ui::LayerStack::Layer (layers[1]),
                                             ui::LayerStack::Layer (layers[2]) };
    const juce::Point<int> at[] = { { -20, 10 }, { 60, -15 }, { 100, 25 } };
    const juce::Colour ground = ui::Palette::background;

    juce::Image expected (juce::Image::ARGB, 160, 80, true);
    {
        juce::Graphics g (expected);
        g.fillAll (ground);
        for (int i = 0; i < 3; ++i)
            g.drawImageAt (layers[i], at[i].x, at[i].y);
    }

    const juce::Rectangle<int> area { 5, 3, 140, 70 };
    const juce::Colour untouched { 0xFF123456 };
    {
        juce::Image target (juce::Image::RGB, 160, 80, true);
        target.clear (target.getBounds(), untouched);
        ui::LayerStack stack;
        stack.flatten (target, area, ground, { { &planar[0], at[0] }, { nullptr, {} }, { &planar[1], at[1] }, { &planar[2], at[2] } });
        int wrong = 0, spilled = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 160; ++x)
            {
                const auto pixel = target.getPixelAt (x, y);
                if (area.contains (x, y))
                    wrong += pixel != expected.getPixelAt (x, y) ? 1 : 0;
                else
                    spilled += pixel != untouched ? 1 : 0;
            }
        EXPECT_EQ (wrong, 0);
        EXPECT_EQ (spilled, 0);
    }
    EXPECT_FALSE (ui::LayerStack::Layer (juce::Image()).isValid());
}
} // namespace

namespace
{
// A coarse stack spread over squares is the same stack flattened at the coarse size with each
// pixel repeated, under the fine layers; an area that starts inside a square takes its part.
TEST (LayerStack, CoarseLayersSpreadOverSquaresUnderTheFineOnes)
{
    const GlowAndMark layers (ui::Palette::cyan, ui::Palette::magenta);
    const auto& [markImage, glow, mark] = layers;
    const juce::Point<int> glowAt { 10, -6 }, markAt { 33, 21 };
    const juce::Colour ground = ui::Palette::background;

    for (const int factor : { 2, 3 })
    {
        juce::Image coarse (juce::Image::RGB, 40, 24, true);
        ui::LayerStack().flatten (coarse, coarse.getBounds(), ground, { { &glow, glowAt } });
        juce::Image expected (juce::Image::ARGB, 40 * factor, 24 * factor, true);
        for (int y = 0; y < expected.getHeight(); ++y)
            for (int x = 0; x < expected.getWidth(); ++x)
                expected.setPixelAt (x, y, coarse.getPixelAt (x / factor, y / factor));
        {
            juce::Graphics g (expected);
            g.drawImageAt (markImage, markAt.x, markAt.y);
        }

        juce::Image target (juce::Image::RGB, 40 * factor, 24 * factor, true);
        const juce::Rectangle<int> area { 5, 7, 40 * factor - 9, 24 * factor - 8 };
        ui::LayerStack().flatten (target, area, ground, { { &glow, glowAt } }, factor, { { &mark, markAt } });
        int wrong = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                wrong += target.getPixelAt (x, y) != expected.getPixelAt (x, y) ? 1 : 0;
        EXPECT_EQ (wrong, 0) << factor;
    }
}
} // namespace

namespace
{
// Shaded rows are the framework's fill of translucent black over the flattened rows: every
// period's first rows from the phase on, none outside the area.
TEST (LayerStack, ShadedRowsAreATranslucentBlackFillOverEverything)
{
    const GlowAndMark layers (ui::Palette::violet, ui::Palette::cyan);
    const auto& [markImage, glow, mark] = layers;
    const juce::Point<int> glowAt { 4, -3 }, markAt { 21, 9 };
    const juce::Colour ground = ui::Palette::background, untouched { 0xFF123456 };
    constexpr int factor = 2, width = 80, height = 48;

    struct Case
    {
        int alpha, period, rows, phase;
    };
    for (const auto& c : { Case { 0x21, 6, 2, 0 }, Case { 0x21, 6, 2, 2 }, Case { 0x80, 5, 1, 3 } })
    {
        juce::Image plain (juce::Image::RGB, width, height, true);
        ui::LayerStack().flatten (plain, plain.getBounds(), ground, { { &glow, glowAt } }, factor, { { &mark, markAt } });
        juce::Image expected = plain.convertedToFormat (juce::Image::ARGB);
        {
            juce::Graphics g (expected);
            g.setColour (juce::Colours::black.withAlpha ((juce::uint8) c.alpha));
            for (int y = 0; y < height; ++y)
                if ((y + c.phase) % c.period < c.rows)
                    g.fillRect (0, y, width, 1);
        }

        juce::Image target (juce::Image::RGB, width, height, true);
        target.clear (target.getBounds(), untouched);
        const juce::Rectangle<int> area { 3, 5, width - 7, height - 5 };
        ui::LayerStack().flatten (target, area, ground, { { &glow, glowAt } }, factor, { { &mark, markAt } },
                                  { c.alpha, c.period, c.rows, c.phase });
        int wrong = 0, spilled = 0, shaded = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const auto pixel = target.getPixelAt (x, y);
                if (area.contains (x, y))
                {
                    wrong += pixel != expected.getPixelAt (x, y) ? 1 : 0;
                    shaded += pixel != plain.getPixelAt (x, y) ? 1 : 0;
                }
                else
                    spilled += pixel != untouched ? 1 : 0;
            }
        EXPECT_EQ (wrong, 0) << c.period << " " << c.phase;
        EXPECT_EQ (spilled, 0);
        EXPECT_GT (shaded, area.getWidth() * 4) << "some rows are darker";
    }
}
} // namespace
