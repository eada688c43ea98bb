#include "ui/displays/SparkSprite.h"
#include "ui/look/Palette.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/PixelProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// A stamped spark must look like the two ellipses it stands for, drawn at the physical pixel and
// quarter-pixel size it snaps to, at any scale and fade, and a spark with no size or life left
// draws nothing.
namespace
{
juce::Image sparkCanvas (float scale) { return uitest::filledCanvas (40.0f, 30.0f, scale, ui::Palette::background); }

TEST (SparkSprite, StampLooksLikeTheHaloAndCoreEllipses)
{
    struct Case
    {
        float scale;
        juce::Point<float> centre;
        float size, life;
        juce::Colour colour;
    };
    const Case cases[] = { { 1.0f, { 20.0f, 15.0f }, 3.5f, 1.0f, ui::Palette::cyan },
                           { 1.0f, { 12.3f, 17.8f }, 1.6f, 0.5f, ui::Palette::magenta },
                           { 2.0f, { 20.7f, 10.2f }, 2.4f, 0.8f, ui::Palette::cyan },
                           { 1.5f, { 25.1f, 14.9f }, 3.0f, 0.2f, ui::Palette::magenta },
                           // Sizes beyond the sprites' range are drawn at the nearest one.
                           { 1.0f, { 20.0f, 15.0f }, 9.0f, 1.0f, ui::Palette::cyan } };
    for (const auto& c : cases)
    {
        const float snappedSize = std::clamp (ui::SparkSprite::smallestCore
                                                  + ui::SparkSprite::sizeStep * std::round ((c.size - ui::SparkSprite::smallestCore) / ui::SparkSprite::sizeStep),
                                              ui::SparkSprite::smallestCore,
                                              ui::SparkSprite::smallestCore + ui::SparkSprite::sizeStep * (ui::SparkSprite::numSizes - 1));
        const juce::Point<float> snapped { (std::floor (c.centre.x * c.scale) + 0.5f) / c.scale,
                                           (std::floor (c.centre.y * c.scale) + 0.5f) / c.scale };
        auto direct = sparkCanvas (c.scale);
        {
            juce::Graphics g (direct);
            g.addTransform (juce::AffineTransform::scale (c.scale));
            g.setColour (ui::alpha (c.colour, 0.18f * c.life));
            g.fillEllipse (juce::Rectangle<float> (4.0f * snappedSize, 4.0f * snappedSize).withCentre (snapped));
            g.setColour (ui::alpha (c.colour.brighter (0.6f), 0.9f * c.life));
            g.fillEllipse (juce::Rectangle<float> (snappedSize, snappedSize).withCentre (snapped));
        }
        auto stamped = sparkCanvas (c.scale);
        {
            juce::Graphics g (stamped);
            g.addTransform (juce::AffineTransform::scale (c.scale));
            ui::SparkSprite (c.colour, c.scale).draw (g, c.centre, c.size, c.life);
        }
        // Fading the halo and core together, rather than each on its own, moves a few core
        // pixels by a handful of levels.
        EXPECT_TRUE (uitest::imagesMatch (direct, stamped, 12)) << c.scale << " " << c.centre.toString() << " " << c.size;
        // The core is bright: a spark was drawn, where it was asked for.
        const auto core = uitest::pixelAt (stamped, (int) (snapped.x * c.scale), (int) (snapped.y * c.scale));
        EXPECT_GT (core.getBrightness(), ui::Palette::background.getBrightness() + 0.1f * c.life) << c.centre.toString();
    }
}

TEST (SparkSprite, NothingLeftDrawsNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const auto blank = sparkCanvas (1.0f);
    struct Case
    {
        juce::Point<float> centre;
        float size, life;
    };
    const Case cases[] = { { { 20.0f, 15.0f }, 2.0f, 0.0f }, { { 20.0f, 15.0f }, 2.0f, -1.0f }, { { 20.0f, 15.0f }, nan, 1.0f },
                           { { 20.0f, 15.0f }, 2.0f, nan }, { { nan, 15.0f }, 2.0f, 1.0f }, { { 20.0f, inf }, 2.0f, 1.0f } };
    const ui::SparkSprite sprite (ui::Palette::cyan, 1.0f);
    for (const auto& c : cases)
    {
        auto image = sparkCanvas (1.0f);
        {
            juce::Graphics g (image);
            sprite.draw (g, c.centre, c.size, c.life);
        }
        EXPECT_TRUE (uitest::imagesMatch (blank, image, 0)) << c.centre.toString() << " " << c.size << " " << c.life;
    }
    // A sprite never built (no scale) draws nothing either.
    auto image = sparkCanvas (1.0f);
    {
        juce::Graphics g (image);
        ui::SparkSprite().draw (g, { 20.0f, 15.0f }, 2.0f, 1.0f);
    }
    EXPECT_TRUE (uitest::imagesMatch (blank, image, 0));
}
} // namespace

namespace
{
// Blended straight into an image's pixels, RGB or ARGB, a spark must give what drawing it through
// a context on that image gives, also where it hangs over the image's edges: to the bit at full
// life, within a level as it fades (the framework scales the first pixel of a clipped row a little
// differently, which is not worth copying).
TEST (SparkSprite, StampedIntoPixelsAsTheContextDrawsIt)
{
    struct Case
    {
        float scale;
        juce::Point<float> centre;
        float size, life;
    };
    const Case cases[] = { { 1.0f, { 20.0f, 15.0f }, 3.5f, 1.0f },   { 1.0f, { 12.3f, 17.8f }, 1.6f, 0.5f },
                           { 2.0f, { 20.7f, 10.2f }, 2.4f, 0.99f },  { 1.5f, { 25.1f, 14.9f }, 3.0f, 0.2f },
                           { 1.0f, { 1.0f, 28.5f }, 3.5f, 0.7f },    { 2.0f, { 39.6f, 0.2f }, 2.0f, 1.4f },
                           { 1.0f, { -30.0f, 15.0f }, 2.0f, 1.0f } };
    for (const auto format : { juce::Image::RGB, juce::Image::ARGB })
        for (const auto& c : cases)
        {
            const ui::SparkSprite sprite (ui::Palette::magenta, c.scale);
            const auto canvas = sparkCanvas (c.scale).convertedToFormat (format);
            auto drawn = canvas.createCopy();
            {
                juce::Graphics g (drawn);
                g.addTransform (juce::AffineTransform::scale (c.scale));
                sprite.draw (g, c.centre, c.size, c.life);
            }
            auto stamped = canvas.createCopy();
            {
                const juce::Image::BitmapData pixels (stamped, juce::Image::BitmapData::readWrite);
                sprite.stamp (pixels, stamped.getBounds(), c.centre, c.size, c.life);
            }
            EXPECT_TRUE (uitest::imagesMatch (drawn, stamped, c.life >= 1.0f ? 0 : 1)) << format << " " << c.scale << " " << c.centre.toString();
        }

    // Only inside the area asked for.
    const ui::SparkSprite sprite (ui::Palette::cyan, 1.0f);
    auto image = sparkCanvas (1.0f);
    {
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
        sprite.stamp (pixels, { 0, 0, 20, 30 }, { 20.0f, 15.0f }, 3.5f, 1.0f);
    }
    EXPECT_FALSE (uitest::imagesMatch (sparkCanvas (1.0f), image, 0));
    EXPECT_EQ (uitest::pixelAt (image, 22, 15), ui::Palette::background);
}
} // namespace
