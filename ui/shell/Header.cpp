#include "ui/shell/Header.h"

#include "processor/SylvorProcessor.h"
#include "ui/look/Fonts.h"
#include "ui/look/KernedText.h"
#include "ui/look/Palette.h"
#include "ui/render/OpaqueImage.h"
#include "ui/render/Shortcuts.h"
#include "ui/render/ScanLines.h"
#include "ui/shell/HeaderCompositor.h"
#include "ui/shell/SignatureImage.h"

#include <algorithm>
#include <cmath>

namespace ui
{
namespace
{
const juce::Colour splitRed { 0xFFFF3355 }, splitBlue { 0xFF33CCFF };
const juce::String productName { "ORBLITH" }, makerName { "Tarnhollow" };

constexpr float titleX = 106.0f, titleWidth = 156.0f, titleGradientEnd = 256.0f;
constexpr float titleSliceHeight = 5.0f;

// The picture's boxes: the halo behind it and the picture itself; the glitch copies are the
// picture's box moved sideways.
const juce::Rectangle<int> haloBox { 11, 6, 82, 40 }, pictureBox { 14, 9, 76, 34 };
constexpr float glitchSpread = 2.0f;

constexpr float edgeHeight = 1.5f;

juce::Font titleFont() { return makeFont (21.0f, true).withExtraKerningFactor (0.2f); }
} // namespace

Header::Header (SylvorProcessor& p) : processor (p), image (signatureImage())
{
    setOpaque (true);
    fineLayers.reserve (16);
    startTimer (timerIntervalMs);
}

Header::~Header() { stopTimer(); }

void Header::setImage (const juce::Image& newImage)
{
    image = newImage;
    mainMask = {};
    haloMask = {};
    marks = {};
    repaint();
}

juce::Point<float> Header::glowCentre (int i) const noexcept
{
    // Each centre drifts between 0.08 w and 0.92 w across and -0.1 h and 1.1 h down.
    const double t = state.time;
    return { (float) (0.5 + 0.42 * std::sin ((0.13 + 0.05 * i) * t + 2.1 * i)) * (float) getWidth(),
             (float) (0.5 + 0.6 * std::cos (i + 0.21 * t)) * (float) getHeight() };
}

juce::Rectangle<int> Header::glowPixels (int i) const noexcept
{
    const auto& glow = glows[i];
    if (! (glow.getScale() > 0.0f) || ! glow.getImage().isValid())
        return {};
    return (glow.getImage().getBounds() + glow.topLeftFor (glowCentre (i))) * glowFactor;
}

juce::Rectangle<int> Header::getGlowArea (int i) const noexcept
{
    const auto pixels = glowPixels (i);
    return pixels.isEmpty() ? juce::Rectangle<int>()
                            : (pixels.toFloat() / (glows[i].getScale() * (float) glowFactor)).getSmallestIntegerContainer();
}

void Header::timerCallback()
{
    // Compared in physical pixels: at 2x a glow may move by one while its area in view pixels stays.
    juce::Rectangle<int> before[3];
    for (int i = 0; i < 3; ++i)
        before[i] = glowPixels (i);
    const bool wasGlitching = state.isGlitching();

    state.step (processor.outputPeak[0].load (std::memory_order_relaxed));

    if (before[0].isEmpty())
    {
        repaint();
        return;
    }
    for (int i = 0; i < 3; ++i)
        if (const auto after = glowPixels (i); after != before[i])
            repaint ((after.getUnion (before[i]).toFloat() / (glows[i].getScale() * (float) glowFactor)).getSmallestIntegerContainer());
    if (wasGlitching || state.isGlitching())
        repaint (0, 0, marksWidth, getHeight());
}

void Header::prepareLayers (float scale)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    // Each glow fades from alpha 0.2 to nothing over 0.28 w; no more than 1.1 h of it above or
    // below its centre ever reaches the banner.
    // At twice the pixels or more they are rendered at a whole fraction of the scale, each pixel
    // spread over a square: a fade this wide and faint shows no steps, and costs a quarter at 2x.
    const juce::Colour colours[] = { Palette::cyan, Palette::magenta, Palette::violet };
    const int factor = juce::jmax (1, (int) scale);
    const float glowScale = scale / (float) factor;
    for (int i = 0; i < 3; ++i)
        if (glows[i].getScale() != glowScale || glowFactor != factor)
        {
            glows[i] = GlowSprite (colours[i], 0.28f * w, 0.2f, 1.1f * h, glowScale);
            glowLayers[i] = LayerStack::Layer (glows[i].getImage());
            spreadGlows[i] = {};
        }
    glowFactor = factor;

    // Between glitches the marks hold still: drawn once per size, pixel scale and picture.
    if (marks.isNull() || scale != marksScale)
    {
        marks = juce::Image (juce::Image::ARGB, juce::jmax (1, (int) std::ceil ((float) marksWidth * scale)),
                             juce::jmax (1, (int) std::ceil (h * scale)), true);
        marksScale = scale;
        ++marksRenders;
        {
            juce::Graphics mg (marks);
            mg.addTransform (juce::AffineTransform::scale (scale));
            paintMarks (mg, h);
        }
        marksLayer = LayerStack::Layer (marks);
    }

    // The edge holds still too; it goes into the flattened image in the passes that draw the scan
    // lines into it, which must go over the edge.
    if (edge.isNull() || scale != edgeScale)
    {
        edgeTop = (int) std::floor ((h - edgeHeight) * scale);
        edge = juce::Image (juce::Image::ARGB, juce::jmax (1, (int) std::ceil (w * scale)),
                            juce::jmax (1, (int) std::ceil (h * scale) - edgeTop), true);
        edgeScale = scale;
        {
            juce::Graphics eg (edge);
            eg.addTransform (juce::AffineTransform::scale (scale).translated (0.0f, (float) -edgeTop));
            paintEdge (eg, w, h);
        }
        edgeLayer = LayerStack::Layer (edge);
    }

    const int flatWidth = juce::jmax (1, (int) std::ceil (w * scale)), flatHeight = juce::jmax (1, (int) std::ceil (h * scale));
    if (flat.getWidth() != flatWidth || flat.getHeight() != flatHeight)
        flat = juce::Image (juce::Image::RGB, flatWidth, flatHeight, false);
}

void Header::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    prepareLayers (scale);

    // The marks go over the glows from their layer between glitches; a glitch moves them every
    // tick, so they are drawn directly over the image then. The controls over the banner go over
    // the marks, and the scan lines over everything: the compositor says which of them go in.
    const bool glitching = state.isGlitching();
    fineLayers.clear();
    if (! glitching)
        fineLayers.push_back ({ &marksLayer, {} });
    const bool shadesScanLines = compositor != nullptr && compositor->composeOver (g, scale, glitching, fineLayers);

    if (plainDrawing())
        paintLayersPlainly (g, glitching);
    else
    {
        // Only the part the clip asks for is flattened, then put down with one blit at whole pixels.
        LayerStack::RowShade shade { 0, 0, 0, 0 };
        if (shadesScanLines)
        {
            const int pixelScale = (int) scale, period = ScanLines::spacing * pixelScale;
            shade = { ScanLines::alpha, period, pixelScale, ((getY() * pixelScale) % period + period) % period };
            fineLayers.push_back ({ &edgeLayer, { 0, edgeTop } });
        }
        const auto area = (g.getClipBounds().toFloat() * scale).getSmallestIntegerContainer();
        stack.flatten (flat, area, Palette::background,
                       { { &glowLayers[0], glows[0].topLeftFor (glowCentre (0)) },
                         { &glowLayers[1], glows[1].topLeftFor (glowCentre (1)) },
                         { &glowLayers[2], glows[2].topLeftFor (glowCentre (2)) } },
                       glowFactor, fineLayers, shade);
        drawOpaqueImage (g, flat, juce::AffineTransform::scale (1.0f / scale));
    }

    if (glitching)
        paintMarks (g, h);
    if (! shadesScanLines)
        paintEdge (g, w, h);
}

void Header::paintLayersPlainly (juce::Graphics& g, bool glitching)
{
    g.setColour (Palette::background);
    g.fillRect (getLocalBounds());
    // Each glow at whole pixels, spread over the squares the flattened image spreads it over.
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    for (int i = 0; i < 3; ++i)
    {
        if (glowFactor == 1)
        {
            glows[i].draw (g, glowCentre (i));
            continue;
        }
        if (spreadGlows[i].isNull())
            spreadGlows[i] = glows[i].spreadOver (glowFactor);
        const auto topLeft = (glows[i].topLeftFor (glowCentre (i)) * glowFactor).toFloat();
        g.drawImageTransformed (spreadGlows[i], juce::AffineTransform::translation (topLeft.x, topLeft.y).scaled (1.0f / scale));
    }
    g.setOpacity (1.0f);
    if (! glitching)
        g.drawImageTransformed (marks, juce::AffineTransform::scale (1.0f / marksScale));
}

void Header::paintMarks (juce::Graphics& g, float h)
{
    if (image.isValid())
        paintSignature (g);

    g.setColour (alpha (Palette::textDim, 0.6f));
    g.fillRect (96.0f, 14.0f, 1.0f, 34.0f);

    paintTitle (g, h);
    g.setColour (Palette::textDim);
    drawKernedText (g, makerName, { 107.0f, h - 22.0f, 150.0f, 14.0f }, juce::Justification::centredLeft, 9.0f, 0.35f, false);
}

void Header::resized()
{
    for (auto& glow : glows)
        glow = {};
    marks = {};
    edge = {};
}

void Header::paintSignature (juce::Graphics& g)
{
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (mainMask.getScale() != scale)
    {
        mainMask = SignatureMask (image, pictureBox, scale);
        haloMask = SignatureMask (image, haloBox, scale);
    }

    if (const int ticks = state.glitchTicks; ticks > 0)
    {
        // The split copies close in by a pixel a tick.
        const float spread = glitchSpread + (float) ticks;
        g.setColour (splitRed.withAlpha (0.7f));
        mainMask.fill (g, -spread);
        g.setColour (splitBlue.withAlpha (0.7f));
        mainMask.fill (g, spread);
    }
    g.setColour (alpha (Palette::magenta, 0.25f));
    haloMask.fill (g);
    g.setGradientFill (juce::ColourGradient (Palette::cyan, (float) pictureBox.getX(), 0.0f, Palette::magenta,
                                             (float) pictureBox.getRight(), 0.0f, false));
    mainMask.fill (g);
}

void Header::paintTitle (juce::Graphics& g, float h) const
{
    const int ticks = state.glitchTicks;
    const float lineHeight = h - 14.0f;
    const auto at = [&] (float x) { return juce::Rectangle<float> (x, 0.0f, titleWidth, lineHeight); };
    g.setFont (titleFont());

    if (ticks > 0)
    {
        g.setColour (splitRed.withAlpha (0.8f));
        g.drawText (productName, at (titleX - 3.0f - (float) ticks), juce::Justification::centredLeft, true);
        g.setColour (splitBlue.withAlpha (0.8f));
        g.drawText (productName, at (titleX + 3.0f + (float) ticks), juce::Justification::centredLeft, true);
    }

    g.setGradientFill (juce::ColourGradient (Palette::cyan, titleX, 0.0f, Palette::magenta, titleGradientEnd, 0.0f, false));
    g.drawText (productName, at (titleX), juce::Justification::centredLeft, true);

    if (ticks > 0)
    {
        // A white copy, shifted by the glitch's amount, seen through one thin band.
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (juce::Rectangle<float> (titleX, (float) (int) (lineHeight * state.glitchAmount), titleWidth,
                                                    titleSliceHeight).toNearestInt());
        g.setColour (juce::Colours::white);
        g.drawText (productName, at (titleX + 16.0f * (state.glitchAmount - 0.5f)), juce::Justification::centredLeft, true);
    }
}

void Header::paintEdge (juce::Graphics& g, float w, float h) const
{
    juce::ColourGradient edge (Palette::cyan.withAlpha (0.0f), 0.0f, 0.0f, Palette::cyan.withAlpha (0.0f), w, 0.0f, false);
    edge.addColour (0.3, Palette::cyan.withAlpha (0.9f));
    edge.addColour (0.7, Palette::magenta.withAlpha (0.9f));
    g.setGradientFill (edge);
    g.fillRect (0.0f, h - edgeHeight, w, edgeHeight);
}
} // namespace ui
