#include "ui/displays/LfoEditor.h"

#include "core/ModSource.h"
#include "core/ParameterChoices.h"
#include "core/Parameters.h"
#include "core/dsp/LfoShapeValue.h"
#include "processor/SylvorProcessor.h"
#include "ui/controls/ModDrag.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Glow.h"
#include "ui/kit/OpaqueImage.h"
#include "ui/kit/Palette.h"
#include "ui/kit/ParameterFormat.h"
#include "ui/kit/Surfaces.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ui
{
namespace
{
// What sample and hold looks like: a fixed run of steps, whatever the LFO draws while it plays.
constexpr float sampleHoldPattern[8] = { 0.6f, -0.3f, 0.9f, -0.8f, 0.1f, -0.5f, 0.75f, -0.1f };
constexpr int customShape = (int) LfoWave::drawn;

bool samePoints (const std::vector<LfoPoint>& a, const std::vector<LfoPoint>& b) noexcept
{
    return std::equal (a.begin(), a.end(), b.begin(), b.end(),
                       [] (const LfoPoint& p, const LfoPoint& q) { return p.x == q.x && p.y == q.y && p.curve == q.curve; });
}
} // namespace

LfoEditor::Plot LfoEditor::Plot::of (float width, float height) noexcept
{
    Plot p;
    p.cw = std::max (0.0f, width - 28.0f);
    p.ch = std::max (0.0f, height - 40.0f);
    p.ym = 20.0f + p.ch / 2.0f;
    return p;
}

float LfoEditor::Plot::phaseAt (float x) const noexcept { return std::clamp ((x - 14.0f) / cw, 0.0f, 1.0f); }

float LfoEditor::Plot::valueAt (float y) const noexcept { return std::clamp ((ym - y) / (ch / 2.0f), -1.0f, 1.0f); }

float LfoEditor::fixedShapeValue (int shape, float phase) noexcept
{
    if (shape >= (int) LfoWave::sine && shape < (int) LfoWave::sampleHold)
        return lfoShapeValue ((LfoWave) shape, phase, 0.0f, nullptr);
    if (shape == (int) LfoWave::sampleHold)
        return sampleHoldPattern[std::clamp ((int) (8.0f * phase), 0, 7)];
    return 0.0f;
}

float LfoEditor::middleFraction (float curve) noexcept
{
    return curve >= 0.0f ? std::pow (0.5f, 4.0f * curve + 1.0f) : 1.0f - std::pow (0.5f, 1.0f - 4.0f * curve);
}

juce::Point<float> LfoEditor::curveHandlePosition (const Plot& plot, const LfoPoint& from, const LfoPoint& to) noexcept
{
    const float y0 = plot.yOf (from.y), y1 = plot.yOf (to.y);
    return { plot.xOf ((from.x + to.x) / 2.0f), y0 + (y1 - y0) * middleFraction (to.curve) };
}

int LfoEditor::pointAt (const std::vector<LfoPoint>& points, const Plot& plot, juce::Point<float> pointer) noexcept
{
    int hit = -1;
    for (int i = 0; i < (int) points.size(); ++i)
        if (plot.at (points[(size_t) i]).getDistanceFrom (pointer) <= pointReach)
            hit = i;
    return hit;
}

int LfoEditor::curveHandleAt (const std::vector<LfoPoint>& points, const Plot& plot, juce::Point<float> pointer) noexcept
{
    int hit = -1;
    for (int j = 1; j < (int) points.size(); ++j)
        if (curveHandlePosition (plot, points[(size_t) j - 1], points[(size_t) j]).getDistanceFrom (pointer) <= curveHandleReach)
            hit = j;
    return hit;
}

float LfoEditor::snap (float value, float step) noexcept { return std::round (value / step) * step; }

bool LfoEditor::snapsWith (const juce::ModifierKeys& mods) noexcept { return ! (mods.isAltDown() || mods.isCtrlDown()); }

LfoEditor::LfoEditor (SylvorProcessor& p) : processor (p)
{
    // Room for long shapes, so taking over an edited list does not allocate on most ticks.
    shownPoints.reserve (64);
    startTimer (timerIntervalMs);
}

LfoEditor::~LfoEditor() { stopTimer(); }

int LfoEditor::lfoIndex() const noexcept { return std::clamp (lfo, 0, SynthEngine::numLfos - 1); }

int LfoEditor::modLfoSource() const noexcept { return modLfo1 + lfoIndex(); }

int LfoEditor::parameterIndex (int k) const noexcept { return ParamIndex::lfo1 + ParamIndex::lfoStride * lfoIndex() + k; }

float LfoEditor::rawValue (int k) const noexcept
{
    return processor.rawValues[(size_t) parameterIndex (k)]->load (std::memory_order_relaxed);
}

int LfoEditor::shape() const noexcept { return (int) rawValue (ParamIndex::lfoShape); }

bool LfoEditor::isCustom() const noexcept { return shape() == customShape; }

LfoEditor::Plot LfoEditor::plot() const noexcept { return Plot::of ((float) getWidth(), (float) getHeight()); }

juce::String LfoEditor::titleText() const
{
    using namespace ParamIndex;
    const auto& table = parameterTable();
    const bool synced = rawValue (lfoSync) > 0.5f;
    const int k = synced ? lfoDiv : lfoRate;
    auto rate = formatParameterValue (table[(size_t) parameterIndex (k)], rawValue (k));
    if (synced)
        rate << " SYNC";
    return "LFO " + juce::String (lfoIndex() + 1) + "  " + rate;
}

float LfoEditor::curveValue (float phase) const noexcept
{
    if (shape() == customShape)
        return customTable[std::clamp ((int) (256.0f * phase), 0, lfoShapeTableSize - 1)];
    return fixedShapeValue (shape(), phase);
}

bool LfoEditor::refreshShape()
{
    const auto& points = processor.lfoShapes[lfoIndex()];
    if (shownPointsLfo == lfoIndex() && samePoints (points, shownPoints))
        return false;
    shownPoints = points;
    shownPointsLfo = lfoIndex();
    ++shapeVersion;
    renderLfoShape (shownPoints, customTable);
    return true;
}

void LfoEditor::commit (std::vector<LfoPoint> points)
{
    processor.setLfoShape (lfoIndex(), std::move (points));
    refreshShape();
}

void LfoEditor::paintPlot (juce::Graphics& g)
{
    drawDisplayScreen (g, getLocalBounds().toFloat());

    const auto p = plot();
    const float right = 14.0f + p.cw;

    g.setColour (Palette::magenta.withAlpha ((juce::uint8) 0x0F));
    if (p.ch > 0.0f)
        for (int i = 1; i <= 15; ++i)
            g.fillRect (juce::Rectangle<float> ((float) (int) (14.0f + (float) i * p.cw / 16.0f), 20.0f, 1.0f, p.ch));
    const auto horizontal = [&] (int i) { return juce::Rectangle<float> (14.0f, (float) (int) (20.0f + (float) i * p.ch / 4.0f), p.cw, 1.0f); };
    if (p.cw > 0.0f)
    {
        for (int i = 1; i <= 3; ++i)
            g.fillRect (horizontal (i));
        g.setColour (Palette::magenta.withAlpha ((juce::uint8) 0x26));
        g.fillRect (horizontal (2));
    }

    juce::Path curve;
    for (int i = 0; i < curvePoints; ++i)
    {
        const float x = (float) i / (float) (curvePoints - 1);
        const juce::Point<float> at (p.xOf (x), p.yOf (curveValue (x)));
        if (i == 0)
            curve.startNewSubPath (at);
        else
            curve.lineTo (at);
    }
    auto fill = curve;
    fill.lineTo (right, p.ym);
    fill.lineTo (14.0f, p.ym);
    fill.closeSubPath();
    g.setColour (Palette::magenta.withAlpha ((juce::uint8) 0x1A));
    g.fillPath (fill);
    drawGlowPath (g, curve, Palette::magenta, 1.6f, 0.9f);

    if (isCustom())
    {
        const auto& points = shownPoints;
        for (int i = 0; i < (int) points.size(); ++i)
            drawGlowDot (g, p.at (points[(size_t) i]), i == selectedPoint ? juce::Colours::white : Palette::magenta, 3.2f);
        for (int j = 1; j < (int) points.size(); ++j)
        {
            const auto centre = curveHandlePosition (p, points[(size_t) j - 1], points[(size_t) j]);
            g.setColour (Palette::cyan.withAlpha ((juce::uint8) (j == curveHandle ? 0xFF : 0x80)));
            g.drawEllipse (juce::Rectangle<float> (7.0f, 7.0f).withCentre (centre), 1.2f);
        }
    }
}

namespace
{
constexpr float dotRadius = 3.0f;
}

void LfoEditor::setBehind (BehindSource source)
{
    behindSource = std::move (source);
    setOpaque (behindSource != nullptr);
    surface = {};
    labelledSurface = {};
    repaint();
}

void LfoEditor::refreshLayers (float scale)
{
    const int w = (int) std::ceil ((float) getWidth() * scale), h = (int) std::ceil ((float) getHeight() * scale);
    const PlotKey key { lfoIndex(), shape(), selectedPoint, curveHandle, shapeVersion, getWidth(), getHeight(), scale };
    if (plotImage.isNull() || ! (key == plotKey))
    {
        plotKey = key;
        plotImage = {};
        ++plotRenders;
        if (w > 0 && h > 0)
        {
            plotImage = juce::Image (juce::Image::ARGB, w, h, true);
            juce::Graphics plotGraphics (plotImage);
            plotGraphics.addTransform (juce::AffineTransform::scale (scale));
            paintPlot (plotGraphics);
        }
    }

    const auto behind = behindSource != nullptr ? behindSource (scale) : Behind {};
    if (behind.layer == nullptr || behind.layer->isNull() || plotImage.isNull())
    {
        surface = {};
        labelledSurface = {};
        return;
    }

    // The same steps the window takes when it paints the parent and then this display over it,
    // so the surface holds the very pixels a see-through display would leave.
    const SurfaceKey under { plotRenders, behind.renders, getX(), getY() };
    if (surface.isNull() || ! (under == surfaceKey))
    {
        surfaceKey = under;
        ++surfaceRenders;
        surface = juce::Image (juce::Image::RGB, w, h, true);
        juce::Graphics sg (surface);
        sg.addTransform (juce::AffineTransform::scale (scale));
        sg.drawImageTransformed (*behind.layer,
                                 juce::AffineTransform::scale (1.0f / scale).translated (-(float) getX(), -(float) getY()));
        sg.drawImageTransformed (plotImage, juce::AffineTransform::scale (1.0f / scale));
    }

    using namespace ParamIndex;
    const TextKey texts { surfaceRenders, lfoIndex(), shape(), rawValue (lfoRate), rawValue (lfoDiv), rawValue (lfoSync) };
    if (labelledSurface.isNull() || ! (texts == textKey))
    {
        textKey = texts;
        labelledSurface = surface.createCopy();
        juce::Graphics lg (labelledSurface);
        lg.addTransform (juce::AffineTransform::scale (scale));
        paintTexts (lg);
    }
}

bool LfoEditor::composeTrail (const juce::Image& under, const juce::ColourGradient& gradient, float scale,
                              juce::Rectangle<float> trail)
{
    // Only an opaque surface at a whole pixel scale, where the trail's box lies on whole pixels.
    if (under.getFormat() != juce::Image::RGB || scale < 1.0f || scale != std::round (scale) || trail.isEmpty())
        return false;
    const int s = (int) scale;
    const int left = (int) std::floor (trail.getX()) * s, right = (int) std::ceil (trail.getRight()) * s;
    const int top = (int) trail.getY() * s, height = (int) trail.getHeight() * s, width = right - left;
    if ((float) top != trail.getY() * scale || (float) height != trail.getHeight() * scale || left < 0
        || right > under.getWidth() || top + height > under.getHeight() || width <= 0 || height <= 0)
        return false;

    // The framework's gradient, step by step: its table of colours for the trail's length in
    // pixels, each pixel's entry from its distance to the start (which it takes half a pixel
    // earlier, for the pixels' centres) in 1/4096 steps, and the rectangle's coverage of its first
    // and last pixel in 1/256 steps. Done here over the surface's rows, it leaves the pixels the
    // fill leaves over the surface's blit, in one pass over a strip.
    const juce::Point<float> half (0.5f, 0.5f);
    const auto p1 = gradient.point1 * scale - half, p2 = gradient.point2 * scale - half;
    const int entries = juce::jlimit (1, 256, 3 * (int) p1.getDistanceFrom (p2));
    if (trailColoursFor != entries)
    {
        trailColours.resize ((size_t) entries);
        gradient.createLookupTable (trailColours.data(), entries);
        trailColoursFor = entries;
    }
    // The fill spreads the table's last index, not its size, over the length.
    const int last = entries - 1;
    const int step = juce::roundToInt ((double) ((juce::int64) last << 12) / (double) (p2.x - p1.x));
    const int start = juce::roundToInt (p1.x * (float) step);
    const auto colourAt = [&] (int px) { return trailColours[(size_t) juce::jlimit (0, last, (px * step - start) >> 12)]; };

    if (trailStrip.isNull() || trailStrip.getWidth() < width || trailStrip.getHeight() < height)
        trailStrip = juce::Image (juce::Image::RGB, std::max (width, trailStrip.getWidth()), std::max (height, trailStrip.getHeight()), false);
    const int x1 = juce::roundToInt (trail.getX() * scale * 256.0f), x2 = juce::roundToInt (trail.getRight() * scale * 256.0f);
    const int firstPixel = x1 >> 8, lastPixel = x2 >> 8;
    const int firstLevel = ((0x100 - (x1 & 0xff)) * 255) >> 8, lastLevel = ((x2 & 0xff) * 255) >> 8;

    // Every row takes the same blend in each column: a pixel's channel c becomes
    // add + c * keep / 256, with add the colour the blend lays on black and keep 256 less its
    // opacity (with the coverage applied to both). Columns the trail misses keep their pixels.
    const size_t bytes = (size_t) width * 3;
    if (trailAdd.size() < bytes)
    {
        trailAdd.resize (bytes);
        trailKeep.resize (bytes);
    }
    for (int column = 0; column < width; ++column)
    {
        const int px = left + column;
        int level = 0;
        if (firstPixel == lastPixel)
            level = px == firstPixel ? ((x2 - x1) * 255) >> 8 : 0;
        else if (px == firstPixel)
            level = firstLevel;
        else if (px == lastPixel)
            level = lastLevel;
        else if (px > firstPixel && px < lastPixel)
            level = 255;

        juce::PixelRGB laid;
        laid.setARGB (0, 0, 0, 0);
        juce::uint32 opacity = 0;
        if (level >= 255)
        {
            laid.blend (colourAt (px));
            opacity = colourAt (px).getAlpha();
        }
        else if (level > 0)
        {
            laid.blend (colourAt (px), (juce::uint32) level);
            opacity = ((juce::uint32) level * colourAt (px).getAlpha()) >> 8;
        }
        static_assert (sizeof (juce::PixelRGB) == 3);
        const auto* laidBytes = reinterpret_cast<const juce::uint8*> (&laid);
        for (int k = 0; k < 3; ++k)
        {
            trailAdd[(size_t) column * 3 + (size_t) k] = laidBytes[k];
            trailKeep[(size_t) column * 3 + (size_t) k] = (juce::uint16) (0x100 - opacity);
        }
    }

    const juce::Image::BitmapData from (under, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData to (trailStrip, juce::Image::BitmapData::readWrite);
    if (from.pixelStride != 3 || to.pixelStride != 3)
        return false;
    const juce::uint8* add = trailAdd.data();
    const juce::uint16* keep = trailKeep.data();
    for (int row = 0; row < height; ++row)
    {
        const juce::uint8* in = from.getPixelPointer (left, top + row);
        juce::uint8* out = to.getLinePointer (row);
        for (size_t i = 0; i < bytes; ++i)
            out[i] = (juce::uint8) (add[i] + ((in[i] * keep[i]) >> 8));
    }
    return true;
}

bool LfoEditor::touchesTexts (juce::Rectangle<float> area) const noexcept
{
    // The texts' boxes start 5 in from the top and the bottom and hold one line of 9.5; two more
    // for the smoothing.
    constexpr float band = 5.0f + 9.5f + 2.0f;
    const float height = (float) getHeight();
    return area.intersects (juce::Rectangle<float> (0.0f, 0.0f, (float) getWidth(), band))
           || area.intersects (juce::Rectangle<float> (0.0f, height - band, (float) getWidth(), band));
}

void LfoEditor::paintTexts (juce::Graphics& g)
{
    const juce::Rectangle<float> text (8.0f, 5.0f, std::max (0.0f, (float) getWidth() - 16.0f),
                                       std::max (0.0f, (float) getHeight() - 10.0f));
    g.setFont (makeMonoFont (9.5f));
    g.setColour (Palette::textDim.brighter (0.3f));
    g.drawText (titleText(), text, juce::Justification::topLeft, true);
    // The hints are for reading: the magenta one at full strength (dimmed it fell below 4.5:1).
    if (isCustom())
        g.setColour (Palette::cyan.withAlpha ((juce::uint8) 0xCC));
    else
        g.setColour (Palette::magenta);
    g.drawText (isCustom() ? customHint : otherHint, text, juce::Justification::bottomRight, true);
}

void LfoEditor::paint (juce::Graphics& g)
{
    refreshShape();
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    refreshLayers (scale);

    const auto p = plot();
    const float right = 14.0f + p.cw;
    // The phase is the audio thread's; a stray value must not throw the playhead off the plot.
    const float phase = framePhase >= 0.0f
                            ? framePhase
                            : std::clamp (processor.lfoPhases[lfoIndex()].load (std::memory_order_relaxed), 0.0f, 1.0f);
    const float x = p.xOf (phase), trailStart = x - 0.2f * p.cw;
    const float from = std::max (14.0f, trailStart), to = std::min (right, x);
    const auto dot = dotCentre (phase);
    const juce::Rectangle<float> trail (from, 20.0f, std::max (0.0f, to - from), p.ch);
    const auto areas = playheadAreas (phase);
    const bool textsOnTop = labelledSurface.isNull() || touchesTexts (areas.dot.toFloat()) || touchesTexts (areas.trail.toFloat());

    const auto& under = ! textsOnTop ? labelledSurface : surface.isValid() ? surface : plotImage;
    const auto gradient = juce::ColourGradient::horizontal (Palette::magenta.withAlpha ((juce::uint8) 0), trailStart,
                                                            Palette::magenta.withAlpha ((juce::uint8) 0x33), x);
    const bool hasTrail = to > from && p.ch > 0.0f;
    const juce::Rectangle<int> trailBox ((int) std::floor (from), 20, (int) std::ceil (to) - (int) std::floor (from), (int) p.ch);
    if (hasTrail && composeTrail (under, gradient, scale, trail))
    {
        // The trail's box comes from the composed strip, the rest from the surface.
        {
            juce::Graphics::ScopedSaveState state (g);
            g.excludeClipRegion (trailBox);
            drawOpaqueImage (g, under, juce::AffineTransform::scale (1.0f / scale));
        }
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (trailBox);
        drawOpaqueImage (g, trailStrip, juce::AffineTransform::translation ((float) trailBox.getX() * scale, 20.0f * scale)
                                            .scaled (1.0f / scale));
    }
    else
    {
        if (under.isValid())
            drawOpaqueImage (g, under, juce::AffineTransform::scale (1.0f / scale));
        if (hasTrail)
        {
            g.setGradientFill (gradient);
            g.fillRect (trail);
        }
    }
    drawGlowDot (g, dot, juce::Colours::white, dotRadius);

    if (textsOnTop)
        paintTexts (g);
}

void LfoEditor::mouseDown (const juce::MouseEvent& e)
{
    selectedPoint = -1;
    curveHandle = -1;
    const auto p = plot();
    if (isCustom() && p.canEdit())
    {
        auto points = processor.lfoShapes[lfoIndex()];
        const int n = (int) points.size();
        selectedPoint = pointAt (points, p, e.position);
        if (selectedPoint < 0 && n >= 2)
            curveHandle = curveHandleAt (points, p, e.position);

        if (e.mods.isRightButtonDown())
        {
            // Only inner points go: the ends hold the cycle's start and end.
            if (selectedPoint > 0 && selectedPoint < n - 1)
            {
                points.erase (points.begin() + selectedPoint);
                commit (std::move (points));
            }
            // A right press bends nothing either: a drag after it would start from a stale height.
            selectedPoint = -1;
            curveHandle = -1;
        }
        else
        {
            if (selectedPoint < 0 && curveHandle < 0)
            {
                float x = p.phaseAt (e.position.x);
                if (snapsWith (e.mods))
                    x = snap (x, xStep);
                points.push_back ({ x, p.valueAt (e.position.y), 0.0f });
                commit (std::move (points));
                // The processor sorted the list: find the new point there, so the same press drags it.
                selectedPoint = pointAt (processor.lfoShapes[lfoIndex()], p, e.position);
            }
            dragStartY = e.position.y;
        }
    }
    repaint();
}

void LfoEditor::mouseDrag (const juce::MouseEvent& e)
{
    if (! isCustom())
    {
        updateModDrag (*this, modLfoSource(), e);
        return;
    }

    const auto p = plot();
    if (! p.canEdit())
        return;

    // The processor's list as it is now: after an add the indices refer to its sorted order.
    auto points = processor.lfoShapes[lfoIndex()];
    const int n = (int) points.size();
    const bool snapping = snapsWith (e.mods);
    if (selectedPoint >= 0 && selectedPoint < n)
    {
        auto& point = points[(size_t) selectedPoint];
        if (selectedPoint > 0 && selectedPoint < n - 1)
        {
            float x = p.phaseAt (e.position.x);
            if (snapping)
                x = snap (x, xStep);
            const float lowest = points[(size_t) selectedPoint - 1].x + neighbourGap;
            const float highest = points[(size_t) selectedPoint + 1].x - neighbourGap;
            point.x = lowest > x ? lowest : std::min (highest, x);
        }
        const float y = p.valueAt (e.position.y);
        point.y = snapping ? snap (y, yStep) : y;
        commit (std::move (points));
    }
    else if (curveHandle >= 1 && curveHandle < n)
    {
        auto& point = points[(size_t) curveHandle];
        point.curve = std::clamp (point.curve + (dragStartY - e.position.y) / p.ch * 2.0f, -1.0f, 1.0f);
        dragStartY = e.position.y;
        commit (std::move (points));
    }
    repaint();
}

void LfoEditor::mouseUp (const juce::MouseEvent& e)
{
    finishModDrag (*this, e);
    selectedPoint = -1;
    curveHandle = -1;
    repaint();
}

void LfoEditor::mouseEnter (const juce::MouseEvent&) { setModHighlight (*this, modLfoSource()); }

void LfoEditor::mouseExit (const juce::MouseEvent&) { setModHighlight (*this, 0); }

LfoEditor::Shown LfoEditor::readShown() const noexcept
{
    using namespace ParamIndex;
    Shown now;
    now.lfo = lfoIndex();
    now.shape = shape();
    now.rate = rawValue (lfoRate);
    now.division = rawValue (lfoDiv);
    now.sync = rawValue (lfoSync);
    now.phase = std::clamp (processor.lfoPhases[now.lfo].load (std::memory_order_relaxed), 0.0f, 1.0f);
    now.playhead = (int) std::floor (now.phase * plot().cw * 4.0f);
    return now;
}

void LfoEditor::timerCallback()
{
    const auto now = readShown();
    const bool pointsChanged = refreshShape();
    if (now == shown && ! pointsChanged)
        return;

    auto onlyPlayheadMoved = now;
    onlyPlayheadMoved.playhead = shown.playhead;
    if (! pointsChanged && shown.playhead >= 0 && onlyPlayheadMoved == shown)
    {
        // A running LFO moves only its trail and dot: the boxes they leave and reach.
        const auto before = playheadAreas (shown.phase), after = playheadAreas (now.phase);
        repaint (before.trail);
        repaint (before.dot);
        repaint (after.trail);
        repaint (after.dot);
    }
    else
        repaint();
    shown = now;
    framePhase = now.phase;
}

juce::Point<float> LfoEditor::dotCentre (float phase) const noexcept
{
    const auto p = plot();
    return { p.xOf (phase), p.yOf (curveValue (phase)) };
}

LfoEditor::PlayheadAreas LfoEditor::playheadAreas (float phase) const noexcept
{
    // The trail reaches a fifth of the plot behind the playhead over the plot's height; the dot's
    // halo reaches four radii around its centre.
    const auto p = plot();
    const float x = p.xOf (phase), from = std::max (14.0f, x - 0.2f * p.cw);
    PlayheadAreas areas;
    if (x > from && p.ch > 0.0f)
        areas.trail = juce::Rectangle<float> (from, 20.0f, x - from, p.ch).expanded (1.0f).getSmallestIntegerContainer();
    const float halo = 4.0f * dotRadius + 1.0f;
    areas.dot = juce::Rectangle<float> (2.0f * halo, 2.0f * halo).withCentre (dotCentre (phase)).getSmallestIntegerContainer();
    return areas;
}
} // namespace ui
