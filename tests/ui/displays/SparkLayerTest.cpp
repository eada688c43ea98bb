#include "tests/support/AllocationCounter.h"
#include "ui/displays/SparkLayer.h"
#include "ui/kit/Palette.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/PixelProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

// Sparks stamped into one image and drawn at once must look like the same sparks drawn one by one
// from their sprites, at any scale, crowded or alone; the image's clip must hold every pixel they
// coloured, and a later frame must leave nothing of an earlier one behind.
namespace
{
constexpr float layerWidth = 300.0f, layerHeight = 96.0f;
const juce::Colour layerBackdrop { 0xFF0A0418 };

using Particles = std::vector<ui::VisualizerState::Particle>;

// A crowd of sparks, overlapping, of both colours, all sizes and fades, some leaning over the
// edges.
Particles crowd (int count, int seed)
{
    juce::Random random (seed);
    Particles particles;
    for (int i = 0; i < count; ++i)
    {
        ui::VisualizerState::Particle p;
        p.x = random.nextFloat() * layerWidth;
        p.y = random.nextFloat() * layerHeight;
        p.size = 1.5f + 2.0f * random.nextFloat();
        p.life = random.nextFloat() * 1.1f;
        p.colour = random.nextBool() ? ui::Palette::cyan : ui::Palette::magenta;
        particles.push_back (p);
    }
    return particles;
}

juce::Image layerCanvas (float scale) { return uitest::filledCanvas (layerWidth, layerHeight, scale, layerBackdrop); }

juce::Image drawnOneByOne (const Particles& particles, float scale)
{
    auto image = layerCanvas (scale);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    std::vector<ui::SparkSprite> sprites { { ui::Palette::cyan, scale }, { ui::Palette::magenta, scale } };
    for (const auto& p : particles)
        sprites[p.colour == ui::Palette::cyan ? 0 : 1].draw (g, { p.x, p.y }, p.size, p.life);
    return image;
}

juce::Image drawnAsLayer (ui::SparkLayer& layer, const Particles& particles, float scale)
{
    layer.render (particles, layerWidth, layerHeight, scale);
    auto image = layerCanvas (scale);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    // A translucent colour left set by whatever drew before must not fade the sparks.
    g.setColour (juce::Colours::red.withAlpha (0.1f));
    layer.draw (g);
    return image;
}

// Every pixel of the layer's image that holds colour lies inside its clip.
int colouredOutsideClip (const ui::SparkLayer& layer, float scale)
{
    const auto& image = layer.getImage();
    int outside = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0
                && ! layer.getClip().intersects (juce::Rectangle<float> ((float) x, (float) y, 1.0f, 1.0f)
                                                     .transformedBy (juce::AffineTransform::scale (1.0f / scale))
                                                     .getSmallestIntegerContainer()))
                ++outside;
    return outside;
}

TEST (SparkLayer, LooksLikeTheSparksDrawnOneByOne)
{
    struct Case
    {
        float scale;
        int count, seed;
    };
    for (const auto& c : { Case { 1.0f, 1, 1 }, Case { 1.0f, 400, 2 }, Case { 2.0f, 400, 3 }, Case { 1.5f, 150, 4 } })
    {
        const auto particles = crowd (c.count, c.seed);
        ui::SparkLayer layer;
        const auto expected = drawnOneByOne (particles, c.scale);
        const auto layered = drawnAsLayer (layer, particles, c.scale);
        // Blending the sparks among themselves first rounds differently where they overlap: in a
        // crowd far denser than the visualizer throws, a few levels at most, more than one level
        // on a few pixels in a hundred.
        EXPECT_TRUE (uitest::imagesMatch (expected, layered, 4)) << c.scale << " " << c.count;
        EXPECT_LT (uitest::differingPixels (expected, layered, 1), (int) (0.05f * (float) (expected.getWidth() * expected.getHeight())))
            << c.scale << " " << c.count;
        EXPECT_FALSE (uitest::imagesMatch (layerCanvas (c.scale), layered, 0)) << "something was drawn";
        EXPECT_EQ (colouredOutsideClip (layer, c.scale), 0) << c.scale;
    }
}

TEST (SparkLayer, ALaterFrameLeavesNothingOfTheLastAndAnUnchangedOneAllocatesNothing)
{
    for (const float scale : { 1.0f, 2.0f })
    {
        ui::SparkLayer layer;
        drawnAsLayer (layer, crowd (300, 7), scale);
        const auto moved = crowd (40, 8);
        EXPECT_TRUE (uitest::imagesMatch (drawnOneByOne (moved, scale), drawnAsLayer (layer, moved, scale), 3)) << scale;
        EXPECT_EQ (colouredOutsideClip (layer, scale), 0) << scale;

        // No sparks at all: nothing drawn and an empty clip.
        EXPECT_TRUE (uitest::imagesMatch (layerCanvas (scale), drawnAsLayer (layer, {}, scale), 0)) << scale;
        EXPECT_TRUE (layer.getClip().isEmpty());
        EXPECT_EQ (colouredOutsideClip (layer, scale), 0) << scale;

        const auto again = crowd (400, 9);
        layer.render (again, layerWidth, layerHeight, scale);
        const auto before = allocationsOnThisThread();
        layer.render (again, layerWidth, layerHeight, scale);
        layer.render (crowd (0, 0), layerWidth, layerHeight, scale);
        EXPECT_EQ (allocationsOnThisThread(), before + 0) << scale;
    }
}

TEST (SparkLayer, UnknownSizesAndSparksBeyondTheEdgesDrawNothingAmiss)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    Particles odd (6);
    for (auto& p : odd)
    {
        p.x = 50.0f;
        p.y = 40.0f;
        p.size = 2.0f;
        p.life = 1.0f;
        p.colour = ui::Palette::cyan;
    }
    odd[0].x = nan;
    odd[1].y = inf;
    odd[2].size = nan;
    odd[3].life = nan;
    odd[4].x = -1.0e12f;
    odd[5].x = layerWidth + 3.0f;   // only its halo's left edge shows
    ui::SparkLayer layer;
    const auto image = drawnAsLayer (layer, odd, 1.0f);
    EXPECT_TRUE (uitest::imagesMatch (drawnOneByOne ({ odd[5] }, 1.0f), image, 0));
    for (const auto size : { std::make_pair (0.0f, 1.0f), std::make_pair (nan, 1.0f), std::make_pair (layerWidth, 0.0f) })
    {
        layer.render (crowd (20, 3), size.first, layerHeight, size.second);
        EXPECT_TRUE (layer.getClip().isEmpty());
    }
}
} // namespace
