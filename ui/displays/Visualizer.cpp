#include "ui/displays/Visualizer.h"

#include "processor/SylvorProcessor.h"
#include "ui/look/Fonts.h"
#include "ui/look/Glow.h"
#include "ui/look/Palette.h"
#include "ui/render/OpaqueImage.h"
#include "ui/render/Shortcuts.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ui
{
// The intake hands the processor a buffer of the history's length for each read.
static_assert (VisualizerState::historySize >= SylvorProcessor::scopeReadMax);

namespace
{
const juce::Colour skyTop { 0xFF0A0418 }, skyHorizon { 0xFF1A0630 };
const juce::Colour groundHorizon { 0xFF12041F }, groundNear { 0xFF020107 };

constexpr float horizonRatio = 0.58f;
constexpr int numFloorLines = Visualizer::numFloorLines;
constexpr int perspectiveReach = 14;
// The readouts' plates lie within these top rows: a plate starts two pixels above its text at
// row 8 and ends two below the 10 px font's line.
constexpr int readoutRows = 24;

void paintSkyAndGround (juce::Graphics& g, float w, float h, float horizon)
{
    g.setGradientFill (juce::ColourGradient (skyTop, 0.0f, 0.0f, skyHorizon, 0.0f, horizon, false));
    g.fillRect (0.0f, 0.0f, w, horizon);
    g.setGradientFill (juce::ColourGradient (groundHorizon, 0.0f, horizon, groundNear, 0.0f, h, false));
    g.fillRect (0.0f, horizon, w, h - horizon);
}

void paintSun (juce::Graphics& g, float w, float h, float horizon, float energy)
{
    const juce::Point<float> centre { 0.5f * w, horizon };
    const float radius = (0.55f + 0.3f * energy) * h;
    // The glow fades to nothing at its radius, and blending nothing leaves a pixel as it was: only
    // the square around that circle is filled, a fraction of the wide ellipse.
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (centre).expanded (1.0f).getSmallestIntegerContainer());
    g.setGradientFill (juce::ColourGradient (alpha (Palette::magenta, 0.35f + 0.35f * energy), centre,
                                             Palette::magenta.withAlpha (0.0f), centre.translated (radius, 0.0f), true));
    g.fillEllipse (juce::Rectangle<float> (0.7f * w, 1.4f * h).withCentre (centre));
}

// Where floor line i lies at a phase: p of the way along its run, on row y.
struct FloorLine
{
    float p;
    int y;
};

FloorLine floorLine (int i, double phase, float h, float horizon)
{
    const auto p = (float) std::fmod (phase + (double) i / numFloorLines, 1.0);
    return { p, (int) (horizon + p * p * (h - horizon)) };
}

// A floor line's colour: brighter as it nears the viewer.
juce::Colour floorColour (float p) { return alpha (Palette::magenta, std::min (1.0f, 0.08f + 0.4f * p)); }

// Horizontal lines that crowd near the horizon and run towards the viewer as the phase turns.
void paintFloor (juce::Graphics& g, float w, float h, float horizon, double phase)
{
    if (w <= 0.0f)
        return;
    for (int i = 0; i < numFloorLines; ++i)
    {
        const auto line = floorLine (i, phase, h, horizon);
        g.setColour (floorColour (line.p));
        g.fillRect (0.0f, (float) line.y, w, 1.0f);
    }
}

void paintPerspective (juce::Graphics& g, float w, float h, float horizon)
{
    g.setColour (alpha (Palette::magenta, 0.18f));
    for (int i = -perspectiveReach; i <= perspectiveReach; ++i)
        g.drawLine (0.5f * w + 0.03f * (float) i * w, horizon, 0.5f * w + 0.16f * (float) i * w, h, 1.0f);
}

void paintBars (juce::Graphics& g, const VisualizerState& state, float w, float horizon)
{
    const float slot = w / (float) VisualizerState::numBands;
    for (int b = 0; b < VisualizerState::numBands; ++b)
    {
        const float height = 0.95f * horizon * state.bands[(size_t) b];
        if (height < 0.5f)
            continue;
        const auto colour = Palette::cyan.interpolatedWith (Palette::magenta, (float) b / (float) VisualizerState::numBands);
        const float x = (float) b * slot + 1.0f;
        g.setGradientFill (juce::ColourGradient (colour.withAlpha (0.55f), 0.0f, horizon - height,
                                                 colour.withAlpha (0.05f), 0.0f, horizon, false));
        g.fillRect (x, horizon - height, slot - 2.0f, height);
        g.setColour (colour.withAlpha (0.12f));
        g.fillRect (x, horizon, slot - 2.0f, 0.35f * height);
    }
}

void paintHorizon (juce::Graphics& g, float w, float horizon, float energy)
{
    juce::Path line;
    line.startNewSubPath (0.0f, horizon);
    line.lineTo (w, horizon);
    drawGlowPath (g, line, Palette::magenta, 1.0f, 0.6f + 0.6f * energy);
}

// A readout over the scene: the trace and the sparks pass under a dark plate cut to the text, so
// the text stays legible whatever runs through it. The plate's bounds, and the plate and text.
juce::Rectangle<float> readoutPlate (const juce::String& text, juce::Rectangle<float> area, juce::Justification justification)
{
    const auto font = makeMonoFont (10.0f);
    const float width = std::min (area.getWidth(), font.getStringWidthFloat (text));
    const float height = std::min (area.getHeight(), font.getHeight());
    const float x = justification.testFlags (juce::Justification::right) ? area.getRight() - width : area.getX();
    return juce::Rectangle<float> (x, area.getY(), width, height).expanded (4.0f, 2.0f);
}

void paintReadout (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, juce::Justification justification)
{
    g.setColour (alpha (Palette::background, 0.8f));
    g.fillRoundedRectangle (readoutPlate (text, area, justification), 3.0f);
    g.setColour (alpha (Palette::cyan, 0.8f));
    g.setFont (makeMonoFont (10.0f));
    g.drawText (text, area, justification, true);
}

void paintMeters (juce::Graphics& g, const float* peakHold, float w, float h)
{
    const float track = h - 20.0f;
    for (int c = 0; c < 2; ++c)
    {
        const float x = w - 22.0f + 8.0f * (float) c;
        g.setColour (Palette::outline);
        g.fillRoundedRectangle (x, 10.0f, 5.0f, track, 2.0f);
        const float level = juce::jlimit (0.0f, 1.0f, peakHold[c]);
        g.setGradientFill (juce::ColourGradient (Palette::magenta, 0.0f, 10.0f, Palette::cyan, 0.0f, h - 10.0f, false));
        g.fillRoundedRectangle (x, h - 10.0f - level * track, 5.0f, level * track, 2.0f);
    }
}
} // namespace

Visualizer::Visualizer (SylvorProcessor& p) : processor (p)
{
    setOpaque (true);
    startTimer (timerIntervalMs);
}

Visualizer::~Visualizer() { stopTimer(); }

void Visualizer::resized()
{
    backdrop = {};
    scene = {};
    horizonStrip = {};
}

void Visualizer::drawHorizon (juce::Graphics& g, float horizon)
{
    const float w = (float) getWidth(), energy = state.energy;
    // The widest stroke is six pixels across: ten rows hold it, a pixel of smoothing included.
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const float top = std::floor (horizon) - 5.0f;
    if (horizonStrip.isNull() || energy != horizonEnergy || scale != horizonScale)
    {
        horizonStrip = juce::Image (juce::Image::ARGB, juce::jmax (1, (int) std::ceil (w * scale)), (int) std::ceil (11.0f * scale), true);
        juce::Graphics sg (horizonStrip);
        sg.addTransform (juce::AffineTransform::translation (0.0f, -top).scaled (scale));
        paintHorizon (sg, w, horizon, energy);
        horizonEnergy = energy;
        horizonScale = scale;
    }
    // An image is blended at the alpha of the colour last set: the floor's lines leave theirs.
    g.setOpacity (1.0f);
    g.drawImageTransformed (horizonStrip, juce::AffineTransform::scale (1.0f / scale).translated (0.0f, top));
}

const juce::Image& Visualizer::backdropFor (float scale, float horizon, bool& sunOver)
{
    // The sun, the floor lines and the perspective lines are all magenta: laid over the ground in
    // any order they give the same colours, so the still ones are drawn first, from images, and
    // the floor lines follow over them.
    const auto w = (float) getWidth(), h = (float) getHeight();
    const int pixelsWide = juce::jmax (1, (int) std::ceil (w * scale));
    const int pixelsHigh = juce::jmax (1, (int) std::ceil (h * scale));

    if (backdrop.isNull() || scale != layerScale || backdrop.getWidth() != pixelsWide || backdrop.getHeight() != pixelsHigh)
    {
        // Cleared: the sky and the ground meet inside the horizon's row, each covering part of
        // it, and what lay there before must not show through.
        backdrop = juce::Image (juce::Image::RGB, pixelsWide, pixelsHigh, true);
        juce::Graphics bg (backdrop);
        bg.addTransform (juce::AffineTransform::scale (scale));
        paintSkyAndGround (bg, w, h, horizon);
        paintPerspective (bg, w, h, horizon);
        scene = {};
        layerScale = scale;
    }

    const float energy = state.energy;
    const bool settled = energy == energyAtLastPaint;
    energyAtLastPaint = energy;
    sunOver = false;
    if (scene.isValid() && energy == sceneEnergy)
        return scene;
    if (! settled)
    {
        // The sun swells and shrinks with every tick while sound plays.
        sunOver = true;
        return backdrop;
    }

    // The loudness holds still (at silence it settles at 0): the sun joins the image.
    scene = backdrop.createCopy();
    {
        juce::Graphics sg (scene);
        sg.addTransform (juce::AffineTransform::scale (scale));
        paintSun (sg, w, h, horizon, energy);
    }
    sceneEnergy = energy;
    return scene;
}

void Visualizer::paintSparks (juce::Graphics& g, const juce::Image::BitmapData* pixels, float scale)
{
    // Sparks come in a couple of colours: each is stamped from a sprite of its colour, rendered
    // the first time that colour shows at this pixel scale.
    if (state.particles.empty())
        return;
    const juce::Rectangle<int> area = pixels != nullptr ? juce::Rectangle<int> (pixels->width, pixels->height) : juce::Rectangle<int>();
    juce::Graphics::ScopedSaveState saved (g);
    for (const auto& p : state.particles)
    {
        SparkSprite* sprite = nullptr;
        for (auto& s : sparkSprites)
        {
            if (s.getScale() == scale && s.getColour() == p.colour)
            {
                sprite = &s;
                break;
            }
            if (s.getScale() != scale)
            {
                s = SparkSprite (p.colour, scale);
                sprite = &s;
                break;
            }
        }
        if (sprite != nullptr)
        {
            if (pixels != nullptr)
                sprite->stamp (*pixels, area, { p.x, p.y }, p.size, p.life);
            else
                sprite->draw (g, { p.x, p.y }, p.size, p.life);
            continue;
        }
        // More colours than sprites: drawn as they were before there were sprites.
        g.setOpacity (1.0f);
        g.setColour (alpha (p.colour, 0.18f * p.life));
        g.fillEllipse (p.x - 2.0f * p.size, p.y - 2.0f * p.size, 4.0f * p.size, 4.0f * p.size);
        g.setColour (alpha (p.colour.brighter (0.6f), 0.9f * p.life));
        g.fillEllipse (p.x - 0.5f * p.size, p.y - 0.5f * p.size, p.size, p.size);
    }
}

void Visualizer::drawReadout (juce::Graphics& g, Readout& readout, const juce::String& text, juce::Rectangle<float> area,
                              juce::Justification justification)
{
    // The readouts sit in the top rows, which a repaint of the moving floor alone leaves out.
    const auto plate = readoutPlate (text, area, justification);
    if (! g.clipRegionIntersects (plate.getSmallestIntegerContainer()))
        return;
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (readout.image.isNull() || readout.text != text || readout.area != area || readout.scale != scale)
    {
        // At whole physical pixels, so that the image is blended as it is, not resampled.
        const auto pixels = (plate.expanded (1.0f) * scale).getSmallestIntegerContainer();
        readout.image = juce::Image (juce::Image::ARGB, juce::jmax (1, pixels.getWidth()), juce::jmax (1, pixels.getHeight()), true);
        juce::Graphics rg (readout.image);
        rg.addTransform (juce::AffineTransform::scale (scale).translated ((float) -pixels.getX(), (float) -pixels.getY()));
        paintReadout (rg, text, area, justification);
        readout.text = text;
        readout.area = area;
        readout.scale = scale;
        readout.origin = pixels.getPosition();
    }
    g.setOpacity (1.0f);
    g.drawImageTransformed (readout.image, juce::AffineTransform::translation (readout.origin.toFloat()).scaled (1.0f / scale));
}

void Visualizer::timerCallback()
{
    state.takeScope ([this] (float* dest) { return processor.readScope (dest); });
    state.step (processor.outputPeak[0].load (std::memory_order_relaxed),
                processor.outputPeak[1].load (std::memory_order_relaxed), processor.getSampleRate(),
                (float) getWidth(), (float) getHeight());

    // When nothing but the floor moved since the last request (silence: no trace, no sparks, the
    // bands and levels settled), only the rows its lines leave and reach are asked for; anything
    // else repaints the whole scene.
    Shown now;
    now.energy = state.energy;
    now.peakHold[0] = state.peakHold[0];
    now.peakHold[1] = state.peakHold[1];
    now.voices = processor.activeVoiceCount.load (std::memory_order_relaxed);
    now.bands = state.bands;
    now.busy = ! state.scopePath.isEmpty() || ! state.particles.empty();
    now.size = getLocalBounds();
    const float h = (float) getHeight(), horizon = horizonRatio * h;
    for (int i = 0; i < numFloorLines; ++i)
    {
        const auto line = floorLine (i, state.phase, h, horizon);
        now.floorRows[(size_t) i] = line.y;
        now.floorAlphas[(size_t) i] = floorColour (line.p).getAlpha();
    }

    if (now.busy || shownAtTick.busy || ! now.sameApartFromFloor (shownAtTick))
        repaint();
    else
        // At silence a line creeps towards the viewer by a third of a pixel a tick at most: most
        // ticks leave most lines on their row at their shade, and those need no repaint. A line
        // is one row tall, and the framework widens a repaint to whole physical pixels at any
        // scale, so its row alone is asked for.
        for (size_t i = 0; i < (size_t) numFloorLines; ++i)
            if (now.floorRows[i] != shownAtTick.floorRows[i] || now.floorAlphas[i] != shownAtTick.floorAlphas[i])
                for (const int row : { shownAtTick.floorRows[i], now.floorRows[i] })
                    repaint (0, row, getWidth(), 1);
    shownAtTick = now;
}

bool Visualizer::Shown::sameApartFromFloor (const Shown& o) const noexcept
{
    return energy == o.energy && peakHold[0] == o.peakHold[0] && peakHold[1] == o.peakHold[1] && voices == o.voices
           && bands == o.bands && busy == o.busy && size == o.size;
}

juce::String Visualizer::voicesText (int voices) { return "VOICES " + juce::String (voices).paddedLeft ('0', 2); }

juce::String Visualizer::peakText (float peakLeft, float peakRight)
{
    const float peak = std::max (peakLeft, peakRight);
    const float db = peak > 0.0f ? std::max (-60.0f, 20.0f * std::log10 (peak)) : -60.0f;
    return juce::String (db, 1) + " dB";
}

void Visualizer::paint (juce::Graphics& g)
{
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const float horizon = horizonRatio * (float) getHeight();
    bool sunOver = false;
    const auto& base = backdropFor (scale, horizon, sunOver);

    // A repaint of the whole scene, every tick while sound plays, is composed in an opaque image
    // of its own and handed over in one blit: the trace's glow and the sparks are blended into it
    // directly (ImageBlend), where each of their images drawn through the framework cost a clip
    // region and an edge table (with plain drawing they are drawn so), and blending over a view
    // that is not opaque costs more than setting it. A partial repaint, or one with neither trace
    // nor sparks to blend, draws the layers in place.
    const bool busy = state.numTracePoints() > 0 || ! state.particles.empty();
    // An image is blended at the alpha of the colour last set, which may come from whatever
    // painted before.
    g.setOpacity (1.0f);
    if (! busy || ! g.getClipBounds().contains (getLocalBounds()))
    {
        drawOpaqueImage (g, base, juce::AffineTransform::scale (1.0f / scale));
        paintOver (g, nullptr, scale, sunOver);
        return;
    }

    if (frame.getWidth() != base.getWidth() || frame.getHeight() != base.getHeight())
        frame = juce::Image (juce::Image::RGB, base.getWidth(), base.getHeight(), false);
    {
        const juce::Image::BitmapData from (base, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData to (frame, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < from.height; ++y)
            std::memcpy (to.getLinePointer (y), from.getLinePointer (y), (size_t) (from.width * from.pixelStride));
    }
    {
        juce::Graphics fg (frame);
        fg.addTransform (juce::AffineTransform::scale (scale));
        const juce::Image::BitmapData pixels (frame, juce::Image::BitmapData::readWrite);
        paintOver (fg, plainDrawing() ? nullptr : &pixels, scale, sunOver);
    }
    drawOpaqueImage (g, frame, juce::AffineTransform::scale (1.0f / scale));
}

void Visualizer::paintOver (juce::Graphics& g, const juce::Image::BitmapData* pixels, float scale, bool sunOver)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const float horizon = horizonRatio * h;
    const float energy = state.energy;

    if (sunOver)
        paintSun (g, w, h, horizon, energy);
    paintFloor (g, w, h, horizon, state.phase);
    paintBars (g, state, w, horizon);
    // The horizon's glow (its widest stroke six pixels across) is built only for a repaint that
    // reaches it; the floor rows alone mostly do not.
    if (g.clipRegionIntersects (juce::Rectangle<float> (0.0f, horizon - 5.0f, w, 10.0f).getSmallestIntegerContainer()))
        drawHorizon (g, horizon);
    scopeGlow.render (state.traceData(), state.numTracePoints(), w, h, scale, energy);
    if (pixels != nullptr)
        scopeGlow.blendInto (*pixels);
    else
        scopeGlow.draw (g);
    paintSparks (g, pixels, scale);
    paintMeters (g, state.peakHold, w, h);

    // The readouts sit in the top rows, which a repaint of the moving floor alone leaves out.
    if (g.clipRegionIntersects ({ 0, 0, getWidth(), readoutRows }))
    {
        drawReadout (g, readouts[0], voicesText (processor.activeVoiceCount.load (std::memory_order_relaxed)),
                     juce::Rectangle<float> (12.0f, 8.0f, w - 24.0f, h - 16.0f), juce::Justification::topLeft);
        drawReadout (g, readouts[1], peakText (state.peakHold[0], state.peakHold[1]),
                     juce::Rectangle<float> (34.0f, 8.0f, w - 68.0f, h - 16.0f), juce::Justification::topRight);
    }

    // The border's outline, stroked once per size and scale as the framework strokes it for a
    // drawn rounded rectangle: each floor row's repaint fills it again.
    if (borderScale != scale || borderSize != getLocalBounds())
    {
        juce::Path border;
        border.addRoundedRectangle (0.5f, 0.5f, w - 1.0f, h - 1.0f, 8.0f);
        borderStroke.clear();
        juce::PathStrokeType (1.0f).createStrokedPath (borderStroke, border, {}, scale);
        borderScale = scale;
        borderSize = getLocalBounds();
    }
    g.setColour (alpha (Palette::magenta, 0.35f));
    g.fillPath (borderStroke);
}
} // namespace ui
