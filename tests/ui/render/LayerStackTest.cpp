#include "ui/look/Palette.h"
#include "ui/render/LayerStack.h"
#include "ui/shell/GlowSprite.h"

#include <gtest/gtest.h>

// Flattening must give exactly what the framework's fills and draws at whole pixels give.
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
