/*
 * Renders the main view's background once into an image at a physical pixel scale. It draws in the
 * view's own coordinates through a scale transform, one layer over another: a vertical gradient,
 * three radial glows, a fixed dot field, the grid, then the caption and the separator.
 */
#include "ui/shell/MainBackground.h"

#include "ui/look/KernedText.h"
#include "ui/look/Palette.h"

namespace ui
{
namespace
{
void fillGradient (juce::Graphics& g, float w, float h)
{
    // The gradient runs from the palette background at the top to a darker colour at the bottom
    // edge.
    g.setGradientFill (juce::ColourGradient (Palette::background, 0.0f, 0.0f, juce::Colour (0xFF0A0718), 0.0f, h, false));
    g.fillRect (0.0f, 0.0f, w, h);
}

// Soft radial glows, each fading from its centre to nothing at its edge point.
void fillGlows (juce::Graphics& g, float w, float h)
{
    struct RadialGlow
    {
        juce::uint32 argb;
        float cx, cy, edgeX, edgeY;
    };
    const RadialGlow glows[] = { { 0x1A1FF4FF, 160.0f, 120.0f, 760.0f, 120.0f },
                                 { 0x17FF2BD6, 1060.0f, 660.0f, 1060.0f, 120.0f },
                                 { 0x148A5CFF, 600.0f, 420.0f, 600.0f, 120.0f } };
    for (const auto& glow : glows)
    {
        const juce::Colour colour (glow.argb);
        // Each glow's radius is the distance from its centre to its edge point; the first spans
        // 160 to 760 across, so 600 pixels.
        g.setGradientFill (juce::ColourGradient (colour, glow.cx, glow.cy, colour.withAlpha ((juce::uint8) 0), glow.edgeX,
                                                 glow.edgeY, true));
        g.fillRect (0.0f, 0.0f, w, h);
    }
}

// The dot field comes from a fixed seed, so the background is the same on every start.
void fillDots (juce::Graphics& g, float w, float h)
{
    juce::Random random (42);
    for (int i = 0; i < 240; ++i)
    {
        const float a = random.nextFloat();
        const float b = random.nextFloat();
        const float c = random.nextFloat();
        // Every dot takes five draws in this order, so changing the count or order moves the whole
        // field.
        const float d = random.nextFloat();
        const float e = random.nextFloat();
        // Roughly one dot in ten is drawn larger.
        const float diameter = c < 0.1f ? 1.6f : 1.0f;
        // The product a × b leans toward faint dots, with alpha between 0.05 and 0.3.
        g.setColour (juce::Colours::white.withAlpha (0.05f + 0.25f * a * b));
        g.fillEllipse (e * w, d * h, diameter, diameter);
    }
}

void fillGrid (juce::Graphics& g, float w, float h)
{
    // Lines fall every 40 pixels: vertical ones from x 0, horizontal ones from y 64 (64, 104, 144
    // and so on), none above 64.
    constexpr float top = 64.0f, step = 40.0f;
    g.setColour (juce::Colour (0x061FF4FF));
    for (float x = 0.0f; x < w; x += step)
        g.fillRect (x, top, 1.0f, h - top);
    for (float y = top; y < h; y += step)
        g.fillRect (0.0f, y, w, 1.0f);
}

void drawCaptionAndSeparator (juce::Graphics& g)
{
    // The caption ends just left of the first source chip.
    g.setColour (Palette::textDim);
    drawKernedText (g, "Drag to modulate", { 446.0f, 73.0f, 106.0f, 22.0f }, juce::Justification::centredRight, 8.5f,
                    0.15f, false);

    // The separator fades in from transparent at both ends, cyan at 20% and magenta at 80%. Its
    // span of 16 to 1184 matches the filled rectangle.
    juce::ColourGradient separator (Palette::cyan.withAlpha ((juce::uint8) 0), 16.0f, 0.0f,
                                    Palette::cyan.withAlpha ((juce::uint8) 0), 1184.0f, 0.0f, false);
    separator.addColour (0.2, Palette::cyan.withAlpha ((juce::uint8) 0x40));
    separator.addColour (0.8, Palette::magenta.withAlpha ((juce::uint8) 0x40));
    g.setGradientFill (separator);
    g.fillRect (16.0f, 99.0f, 1168.0f, 1.0f);
}
} // namespace

juce::Image renderMainBackground (int width, int height, float scale)
{
    // Sizes truncate and never drop below one pixel; 1200 wide at scale 1.5 gives 1800.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, (int) ((float) width * scale)),
                       juce::jmax (1, (int) ((float) height * scale)), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));

    const auto w = (float) width, h = (float) height;
    fillGradient (g, w, h);
    fillGlows (g, w, h);
    fillDots (g, w, h);
    fillGrid (g, w, h);
    drawCaptionAndSeparator (g);
    return image;
}
} // namespace ui
