#include "ui/displays/ScopeGlow.h"
#include "ui/look/Glow.h"
#include "ui/look/Palette.h"
#include "tests/support/AllocationCounter.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/Screenshots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

// The glow image must read as the strokes it replaces (two colour-split copies under a cyan glow
// with a white core): the same light, the same width, at gentle and steep slopes alike; it must
// colour only tiles within reach of the trace and leave nothing behind when the trace moves.
namespace
{
constexpr float glowWidth = 400.0f, glowHeight = 96.0f;
const juce::Colour glowBackdrop { 0xFF0A0418 };

std::vector<juce::Point<float>> traceOf (const std::function<float (float)>& shape, int count = 600)
{
    // As the visualizer lays out its trace: x from 30 to 30 px short of the right edge.
    std::vector<juce::Point<float>> points;
    for (int k = 0; k < count; ++k)
    {
        const float u = (float) k / (float) count;
        points.push_back ({ 30.0f + (glowWidth - 60.0f) * u, 0.34f * glowHeight - shape (u) * 0.22f * glowHeight });
    }
    return points;
}

juce::Image glowCanvas (float scale) { return uitest::filledCanvas (glowWidth, glowHeight, scale, glowBackdrop); }

// The trace as strokes: the outline filled twice, moved either way, then the glowing path.
juce::Image strokedTrace (const std::vector<juce::Point<float>>& points, float scale, float energy)
{
    auto image = glowCanvas (scale);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    juce::Path path;
    path.startNewSubPath (points.front());
    for (size_t k = 1; k < points.size(); ++k)
        path.lineTo (points[k]);
    const float split = ui::ScopeGlow::split (energy);
    juce::Path outline;
    juce::PathStrokeType (1.4f).createStrokedPath (outline, path, {}, scale);
    g.setColour (ui::ScopeGlow::red.withAlpha (0.45f));
    g.fillPath (outline, juce::AffineTransform::translation (-split, 0.0f));
    g.setColour (ui::ScopeGlow::blue.withAlpha (0.45f));
    g.fillPath (outline, juce::AffineTransform::translation (split, 0.0f));
    ui::drawGlowPath (g, path, ui::Palette::cyan, 1.5f, 0.8f + 0.7f * energy);
    return image;
}

juce::Image glowingTrace (ui::ScopeGlow& glow, const std::vector<juce::Point<float>>& points, float scale, float energy)
{
    auto image = glowCanvas (scale);
    glow.render (points.data(), (int) points.size(), glowWidth, glowHeight, scale, energy);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    glow.draw (g);
    return image;
}

// What a region adds to the backdrop: the light of each channel summed, and how many pixels
// stand out from it.
struct Light
{
    double red = 0, green = 0, blue = 0;
    int lit = 0;
};

Light lightIn (const juce::Image& image, juce::Rectangle<int> region)
{
    Light light;
    region = region.getIntersection (image.getBounds());
    for (int y = region.getY(); y < region.getBottom(); ++y)
        for (int x = region.getX(); x < region.getRight(); ++x)
        {
            const auto c = uitest::pixelAt (image, x, y);
            light.red += std::max (0, c.getRed() - glowBackdrop.getRed());
            light.green += std::max (0, c.getGreen() - glowBackdrop.getGreen());
            light.blue += std::max (0, c.getBlue() - glowBackdrop.getBlue());
            light.lit += uitest::channelDistance (c, glowBackdrop) > 12 ? 1 : 0;
        }
    return light;
}

::testing::AssertionResult near (double actual, double expected, double share)
{
    if (std::abs (actual - expected) <= share * expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " against " << expected << " (" << 100.0 * (actual / expected - 1.0) << " %)";
}

TEST (ScopeGlow, ReadsAsTheStrokesItStandsFor)
{
    struct Case
    {
        const char* name;
        std::function<float (float)> shape;
        // The region, in view pixels, where the slope is the case's point (empty: everything).
        juce::Rectangle<int> focus;
    };
    const float pi = juce::MathConstants<float>::pi;
    const Case cases[] = {
        { "sine", [pi] (float u) { return std::sin (2.0f * pi * 4.0f * u); }, {} },
        // Steep edges: the glow keeps its width across the vertical runs.
        { "square", [] (float u) { return std::fmod (u * 3.0f, 1.0f) < 0.5f ? 0.9f : -0.9f; }, { 136, 0, 20, 96 } },
        { "saw", [] (float u) { return 1.8f * std::fmod (u * 6.0f, 1.0f) - 0.9f; }, {} },
        // A dense, busy trace, where the strokes overlap themselves.
        { "buzz", [pi] (float u) { return 0.6f * std::sin (2.0f * pi * 37.0f * u) + 0.3f * std::sin (2.0f * pi * 3.0f * u); }, {} },
    };
    for (const auto& c : cases)
        for (const float scale : { 1.0f, 2.0f })
            for (const float energy : { 0.0f, 0.6f, 1.0f })
            {
                SCOPED_TRACE (juce::String (c.name) + " at " + juce::String (scale) + "x, loudness " + juce::String (energy));
                const auto points = traceOf (c.shape);
                ui::ScopeGlow glow;
                const auto stroked = strokedTrace (points, scale, energy);
                const auto glowing = glowingTrace (glow, points, scale, energy);
                const auto region = c.focus.isEmpty() ? stroked.getBounds()
                                                      : (c.focus.toFloat() * scale).getSmallestIntegerContainer();
                const auto expected = lightIn (stroked, region), actual = lightIn (glowing, region);
                // Red, the faintest channel of the cyan and the one the white core lifts most, by
                // a few more per cent.
                EXPECT_TRUE (near (actual.red, expected.red, 0.1));
                EXPECT_TRUE (near (actual.green, expected.green, 0.05));
                EXPECT_TRUE (near (actual.blue, expected.blue, 0.05));
                EXPECT_TRUE (near (actual.lit, expected.lit, 0.06));
                // Only the halo's edges differ, by a few levels.
                EXPECT_LT (uitest::differingPixels (stroked, glowing, 24), expected.lit / 20);
                if (c.focus.isEmpty() && energy == 1.0f)
                {
                    const auto suffix = juce::String (c.name) + "_" + (scale == 1.0f ? "1x" : "2x");
                    uitest::saveScreenshot (stroked, "scope_glow_strokes_" + suffix);
                    uitest::saveScreenshot (glowing, "scope_glow_image_" + suffix);
                }
            }
}

TEST (ScopeGlow, ColoursOnlyTilesWithinReachAndClearsThemWhenTheTraceMoves)
{
    for (const float scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        ui::ScopeGlow glow;
        // A level trace on row 20 over the left half: within reach are rows 20 +- 4.5 px of halo.
        std::vector<juce::Point<float>> points;
        for (int k = 0; k <= 100; ++k)
            points.push_back ({ 30.0f + 1.5f * (float) k, 20.0f });
        glow.render (points.data(), (int) points.size(), glowWidth, glowHeight, scale, 0.5f);
        const auto& image = glow.getImage();
        ASSERT_FALSE (glow.getTiles().empty());
        for (const auto& tile : glow.getTiles())
        {
            EXPECT_GE (tile.getY(), (int) std::floor ((20.0f - 6.0f) * scale) - 1) << tile.toString();
            EXPECT_LE (tile.getBottom(), (int) std::ceil ((20.0f + 6.0f) * scale) + 1) << tile.toString();
            EXPECT_LE (tile.getWidth(), ui::ScopeGlow::tileWidth);
        }
        EXPECT_LT (glow.getArea().getRight(), (int) (glowWidth * scale / 2.0f)) << "no tiles beyond the trace's end";

        // Everything outside the tiles is clear; inside, the trace's row shines.
        const auto outsideTiles = [&] (int x, int y)
        {
            for (const auto& tile : glow.getTiles())
                if (tile.contains (x, y))
                    return false;
            return true;
        };
        int strayPixels = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (outsideTiles (x, y) && image.getPixelAt (x, y).getAlpha() != 0)
                    ++strayPixels;
        EXPECT_EQ (strayPixels, 0);
        EXPECT_GT (image.getPixelAt ((int) (100.0f * scale), (int) (20.0f * scale)).getAlpha(), 200);

        // Moved to row 70 and to the right half, it leaves nothing at its old place.
        for (auto& p : points)
            p = { p.x + 200.0f, 70.0f };
        glow.render (points.data(), (int) points.size(), glowWidth, glowHeight, scale, 0.5f);
        int leftBehind = 0;
        for (int y = 0; y < (int) (40.0f * scale); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                leftBehind += image.getPixelAt (x, y).getAlpha() != 0 ? 1 : 0;
        EXPECT_EQ (leftBehind, 0);
        EXPECT_GT (image.getPixelAt ((int) (300.0f * scale), (int) (70.0f * scale)).getAlpha(), 200);

        // No trace: nothing left at all, and nothing to draw.
        glow.render (points.data(), 0, glowWidth, glowHeight, scale, 0.5f);
        EXPECT_TRUE (glow.getTiles().empty());
        EXPECT_TRUE (glow.getArea().isEmpty());
        EXPECT_TRUE (uitest::imagesMatch (glowingTrace (glow, {}, scale, 0.5f), glowCanvas (scale), 0));
    }
}

TEST (ScopeGlow, RenderAtAnUnchangedSizeAllocatesNothing)
{
    const float pi = juce::MathConstants<float>::pi;
    ui::ScopeGlow glow;
    auto points = traceOf ([pi] (float u) { return std::sin (2.0f * pi * 5.0f * u); });
    glow.render (points.data(), (int) points.size(), glowWidth, glowHeight, 2.0f, 0.3f);
    for (int frame = 1; frame < 6; ++frame)
    {
        points = traceOf ([pi, frame] (float u) { return std::sin (2.0f * pi * (5.0f + (float) frame) * u); });
        const auto before = allocationsOnThisThread();
        glow.render (points.data(), (int) points.size(), glowWidth, glowHeight, 2.0f, 0.1f * (float) frame);
        EXPECT_EQ (allocationsOnThisThread(), before) << frame;
    }
}

TEST (ScopeGlow, UnknownPointsAndSizesDrawNothingAmiss)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const float pi = juce::MathConstants<float>::pi;
    auto points = traceOf ([pi] (float u) { return std::sin (2.0f * pi * 2.0f * u); });

    // A point unknown takes its two segments with it; the rest is drawn as before.
    ui::ScopeGlow whole, broken;
    const auto intact = glowingTrace (whole, points, 1.0f, 0.5f);
    auto holed = points;
    holed[300].y = nan;
    holed[301].x = inf;
    const auto withHole = glowingTrace (broken, holed, 1.0f, 0.5f);
    const int holeX = (int) points[300].x;
    EXPECT_TRUE (uitest::imagesMatch (intact.getClippedImage ({ 0, 0, holeX - 12, 96 }), withHole.getClippedImage ({ 0, 0, holeX - 12, 96 }), 0));
    EXPECT_GT (uitest::differingPixels (intact, withHole, 24), 0);

    // Nothing known, points far off, or no size: nothing drawn.
    struct Case
    {
        float x, y, width, height, scale, energy;
    };
    const Case cases[] = { { nan, nan, glowWidth, glowHeight, 1.0f, 0.5f },
                           { 1.0e30f, -1.0e30f, glowWidth, glowHeight, 1.0f, 0.5f },
                           { 50.0f, 20.0f, 0.0f, glowHeight, 1.0f, 0.5f },
                           { 50.0f, 20.0f, glowWidth, glowHeight, 0.0f, 0.5f },
                           { 50.0f, 20.0f, glowWidth, glowHeight, nan, 0.5f } };
    for (const auto& c : cases)
    {
        ui::ScopeGlow glow;
        const std::vector<juce::Point<float>> far { { c.x, c.y }, { c.x + 1.0f, c.y }, { c.x + 2.0f, c.y } };
        glow.render (far.data(), (int) far.size(), c.width, c.height, c.scale, c.energy);
        int lit = 0;
        for (const auto& tile : glow.getTiles())
            for (int y = tile.getY(); y < tile.getBottom(); ++y)
                for (int x = tile.getX(); x < tile.getRight(); ++x)
                    lit += glow.getImage().getPixelAt (x, y).getAlpha() != 0 ? 1 : 0;
        EXPECT_EQ (lit, 0) << c.x << " " << c.width << " " << c.scale;
    }

    // An unknown loudness counts as silence.
    ui::ScopeGlow quiet, unknown;
    EXPECT_TRUE (uitest::imagesMatch (glowingTrace (quiet, points, 1.0f, 0.0f), glowingTrace (unknown, points, 1.0f, nan), 0));
}
// Blended straight into an image's pixels the glow gives exactly what its draw gives, on an
// opaque image as on one with alpha.
TEST (ScopeGlow, BlendedIntoPixelsAsItsDrawGivesIt)
{
    const float pi = juce::MathConstants<float>::pi;
    const auto points = traceOf ([pi] (float u) { return 0.8f * std::sin (2.0f * pi * 5.0f * u) + 0.2f * std::sin (2.0f * pi * 41.0f * u); });
    for (const auto format : { juce::Image::RGB, juce::Image::ARGB })
        for (const float scale : { 1.0f, 2.0f, 1.5f })
        {
            ui::ScopeGlow glow;
            const auto drawn = glowingTrace (glow, points, scale, 0.7f).convertedToFormat (format);
            auto blended = glowCanvas (scale).convertedToFormat (format);
            {
                const juce::Image::BitmapData pixels (blended, juce::Image::BitmapData::readWrite);
                glow.blendInto (pixels);
            }
            EXPECT_TRUE (uitest::imagesMatch (drawn, blended, 0)) << format << " " << scale;
            EXPECT_FALSE (uitest::imagesMatch (glowCanvas (scale), blended, 0));
        }
}
} // namespace
