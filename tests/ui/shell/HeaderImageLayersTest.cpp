/*
 * Compares the header's cached layers with drawing them directly on a background-filled canvas at
 * several pixel scales. A glow stamped from its sprite must match a radial gradient fill to within
 * a level of 2 and must stay bright at its centre. A signature mask must hold the same ink as the
 * picture fitted into its box, with inked edges within a physical pixel of the direct fit. The
 * mask must also land on whole view pixels, and it must report itself invalid for an invalid
 * picture.
 */
#include "ui/look/Palette.h"
#include "ui/shell/GlowSprite.h"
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
    // Centres include fractional positions, one above the canvas (y −5.2) and one below it (y 70.1
    // on a 64-high header).
    const Case cases[] = { { 1.0f, { 600.0f, 32.0f } }, { 1.0f, { 143.37f, -5.2f } }, { 2.0f, { 1100.6f, 70.1f } },
                           { 1.5f, { 480.25f, 12.8f } } };
    // The glow reaches 28% of the 1200 header width: 336 view pixels.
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
        // A difference of up to 2 levels per channel is allowed between stamp and gradient.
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
    // Total alpha of the picture, used below to predict the ink of a perfect area-averaged
    // resample.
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
            // With the last argument true, the picture's alpha is filled with the current white
            // colour, so it acts as a mask.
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
                        // Only pixels more than 64 levels up count towards the bounds, so faint
                        // smoothed edges do not widen them.
                        if (level > 64)
                            bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });
                    }
            return std::make_pair (ink, bounds);
        };
        const auto [directInk, directBounds] = inkOf (direct);
        const auto [cachedInk, cachedBounds] = inkOf (cached);
        const auto placedArea = (ui::SignatureMask::placeIn (picture, box) * scale).getWidth() * (ui::SignatureMask::placeIn (picture, box) * scale).getHeight();
        // The expected ink is the mean alpha fraction per picture pixel, times the most a pixel
        // can rise above the background, times the placed physical area over the picture's area.
        const double exactInk = pictureAlpha / 255.0 * (255 - ui::Palette::background.getGreen()) * placedArea
                                / (picture.getWidth() * picture.getHeight());
        // The cached mask must keep the ink within 1%; the direct fit is allowed 15%.
        EXPECT_NEAR (cachedInk / exactInk, 1.0, 0.01) << scale;
        EXPECT_NEAR (directInk / exactInk, 1.0, 0.15) << scale;
        EXPECT_LE (std::abs (cachedBounds.getX() - directBounds.getX()), 1) << scale;
        EXPECT_LE (std::abs (cachedBounds.getRight() - directBounds.getRight()), 1) << scale;
        EXPECT_LE (std::abs (cachedBounds.getY() - directBounds.getY()), 1) << scale;
        EXPECT_LE (std::abs (cachedBounds.getBottom() - directBounds.getBottom()), 1) << scale;
        // Inside the placed picture only.
        const auto placed = ui::SignatureMask::placeIn (picture, box) * scale;
        // The inked bounds must stay within one physical pixel of the placed rectangle.
        EXPECT_TRUE (placed.expanded (1.0f).contains (cachedBounds.toFloat())) << scale;
    }
}

TEST (SignatureMask, MovesByWholeViewPixelsAndSkipsAnInvalidPicture)
{
    juce::Image square (juce::Image::ARGB, 100, 100, true);
    square.clear (square.getBounds(), juce::Colours::white);
    // A 100-pixel square fitted into a 20-pixel box at 2x makes a 40-pixel mask whose origin is
    // the box corner in physical pixels, (20, 20).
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
    // Filled with 5.0f, the mask's edges fall at physical columns 30 and 69: the origin 20 plus 5
    // view pixels at 2x, then 40 wide.
    EXPECT_EQ (image.getPixelAt (29, 40).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (30, 40).getAlpha(), 255);
    EXPECT_EQ (image.getPixelAt (69, 40).getAlpha(), 255);
    EXPECT_EQ (image.getPixelAt (70, 40).getAlpha(), 0);

    // A default-constructed, invalid picture yields an invalid mask.
    EXPECT_FALSE (ui::SignatureMask (juce::Image(), { 10, 10, 20, 20 }, 1.0f).isValid());
}
} // namespace
