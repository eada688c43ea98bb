/*
 * Draws and edits one LFO's shape and animates its playhead. Each timer tick reads the LFO's
 * parameters and phase into a Shown, takes over the processor's point list through refreshShape
 * (rendering it into customTable), and repaints either only the playhead's old and new boxes or
 * the whole view. paint hands paintPlot and paintTexts to LfoEditorSurfaces, which keeps them as
 * images keyed by what they depend on, then draws the trail and dot over the kept image and, only
 * where the playhead reaches under them, the texts again. The mouse handlers copy the processor's
 * point list, edit it with LfoPointEdits and pass it back through commit; with a fixed shape a
 * drag instead carries the LFO to a knob as a modulation source.
 */
#include "ui/displays/LfoEditor.h"

#include "core/ModSource.h"
#include "core/ParameterChoices.h"
#include "core/Parameters.h"
#include "processor/SylvorProcessor.h"
#include "ui/controls/ModDrag.h"
#include "ui/displays/LfoPointEdits.h"
#include "ui/look/Fonts.h"
#include "ui/look/Glow.h"
#include "ui/look/Palette.h"
#include "ui/look/Surfaces.h"
#include "ui/parameters/ParameterFormat.h"

#include <algorithm>
#include <cmath>

namespace ui
{
namespace
{
constexpr int customShape = (int) LfoWave::drawn;
constexpr float dotRadius = 3.0f;

// The four-iterator form also compares lengths; exact float comparison makes any move, however
// small, a change.
bool samePoints (const std::vector<LfoPoint>& a, const std::vector<LfoPoint>& b) noexcept
{
    return std::equal (a.begin(), a.end(), b.begin(), b.end(),
                       [] (const LfoPoint& p, const LfoPoint& q) { return p.x == q.x && p.y == q.y && p.curve == q.curve; });
}
} // namespace

LfoEditor::LfoEditor (SylvorProcessor& p) : processor (p)
{
    // Room for long shapes, so taking over an edited list does not allocate on most ticks.
    shownPoints.reserve (64);
    startTimer (timerIntervalMs);
}

LfoEditor::~LfoEditor() { stopTimer(); }

// lfo is public and may hold any value; clamping keeps every index into the processor's per-LFO
// arrays in range.
int LfoEditor::lfoIndex() const noexcept { return std::clamp (lfo, 0, SynthEngine::numLfos - 1); }

int LfoEditor::modLfoSource() const noexcept { return modLfo1 + lfoIndex(); }

// Each LFO's parameters form a block of lfoStride starting at lfo1, and k is the offset inside the
// block: field k of the third LFO is lfo1 + 2 * lfoStride + k.
int LfoEditor::parameterIndex (int k) const noexcept { return ParamIndex::lfo1 + ParamIndex::lfoStride * lfoIndex() + k; }

float LfoEditor::rawValue (int k) const noexcept
{
    return processor.rawValues[(size_t) parameterIndex (k)]->load (std::memory_order_relaxed);
}

// The choice is stored as a float; truncation gives its index.
int LfoEditor::shape() const noexcept { return (int) rawValue (ParamIndex::lfoShape); }

bool LfoEditor::isCustom() const noexcept { return shape() == customShape; }

LfoPlot LfoEditor::plot() const noexcept { return LfoPlot::of ((float) getWidth(), (float) getHeight()); }

juce::String LfoEditor::titleText() const
{
    using namespace ParamIndex;
    const auto& table = parameterTable();
    // Sync is stored as a float; above 0.5 counts as on.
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
    return LfoPlot::fixedShapeValue (shape(), phase);
}

bool LfoEditor::refreshShape()
{
    const auto& points = processor.lfoShapes[lfoIndex()];
    // Checking the LFO too makes a switch to another LFO re-render even when both lists happen to
    // be equal.
    if (shownPointsLfo == lfoIndex() && samePoints (points, shownPoints))
        return false;
    shownPoints = points;
    shownPointsLfo = lfoIndex();
    // Bumping the version goes into the plot key, so the kept plot image is redrawn with the new
    // points.
    ++shapeVersion;
    renderLfoShape (shownPoints, customTable);
    return true;
}

void LfoEditor::commit (std::vector<LfoPoint> points)
{
    processor.setLfoShape (lfoIndex(), std::move (points));
    // Takes the processor's list back rather than the one sent, since the processor may reorder
    // it.
    refreshShape();
}

void LfoEditor::setBehind (BehindSource source)
{
    behindSource = std::move (source);
    setOpaque (behindSource != nullptr);
    // The kept images were made with the old source, so they are dropped and the repaint rebuilds
    // them.
    surfaces.forgetSurfaces();
    repaint();
}

void LfoEditor::paintPlot (juce::Graphics& g)
{
    drawDisplayScreen (g, getLocalBounds().toFloat());

    const auto p = plot();
    // The plot starts 14 in from the left and 20 down; cw and ch are its width and height.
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
        // The middle of the three horizontal lines is drawn again at a stronger alpha to mark the
        // centre.
        g.fillRect (horizontal (2));
    }

    juce::Path curve;
    // 241 samples from phase 0 to 1 inclusive, so both ends of the cycle are drawn.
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
    // The fill is the curve closed along p.ym, under the curve.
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
        // Handle j lies on the segment from point j - 1 to point j, so handles are numbered from
        // 1, as mouseDrag expects.
        for (int j = 1; j < (int) points.size(); ++j)
        {
            const auto centre = p.curveHandle (points[(size_t) j - 1], points[(size_t) j]);
            g.setColour (Palette::cyan.withAlpha ((juce::uint8) (j == curveHandle ? 0xFF : 0x80)));
            g.drawEllipse (juce::Rectangle<float> (7.0f, 7.0f).withCentre (centre), 1.2f);
        }
    }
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
    // Inset 8 at the sides and 5 at top and bottom, matching the bands touchesTexts guards;
    // clamped at 0 for tiny sizes.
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
    // A paint that comes before the next tick still draws the current points and carries the
    // current shapeVersion in the key.
    refreshShape();
    // Part of the plot key, so moving to a display of another scale rebuilds the images at its
    // pixel size.
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    {
        using namespace ParamIndex;
        const LfoEditorSurfaces::PlotKey plotKey { lfoIndex(), shape(), selectedPoint, curveHandle, shapeVersion, getWidth(), getHeight(), scale };
        // The size is not in the text key: a new size renders a new plot and surface, and a new
        // surface always relabels.
        const LfoEditorSurfaces::TextKey textKey { lfoIndex(), shape(), rawValue (lfoRate), rawValue (lfoDiv), rawValue (lfoSync) };
        // Without a behind source an empty Behind goes in, the composite images are forgotten, and
        // only the plot stays kept.
        surfaces.update (scale, getBounds(), plotKey, [this] (juce::Graphics& pg) { paintPlot (pg); },
                         behindSource != nullptr ? behindSource (scale) : Behind {}, textKey,
                         [this] (juce::Graphics& tg) { paintTexts (tg); });
    }

    const auto p = plot();
    const float right = 14.0f + p.cw;
    // The phase is the audio thread's; a stray value must not throw the playhead off the plot.
    const float phase = framePhase >= 0.0f
                            ? framePhase
                            : std::clamp (processor.lfoPhases[lfoIndex()].load (std::memory_order_relaxed), 0.0f, 1.0f);
    // The trail start may fall left of the plot; from clamps it to the plot's edge while the
    // gradient still fades from the unclamped start.
    const float x = p.xOf (phase), trailStart = x - 0.2f * p.cw;
    const float from = std::max (14.0f, trailStart), to = std::min (right, x);
    const auto areas = playheadAreas (phase);
    // The surface with the texts serves unless the playhead reaches into them: they lie over it.
    const auto& labelled = surfaces.getLabelledSurface();
    // Also true when no labelled image exists, so the texts are always painted one way or the
    // other.
    const bool textsOnTop = labelled.isNull() || touchesTexts (areas.dot.toFloat()) || touchesTexts (areas.trail.toFloat());
    // The labelled image when the playhead stays clear of the texts; otherwise an image without
    // them (the composite, or the plot alone) and the texts on top afterwards.
    const auto& under = ! textsOnTop ? labelled : surfaces.getSurface().isValid() ? surfaces.getSurface() : surfaces.getPlot();

    // The trail fades in from a fifth of the plot behind the playhead.
    const juce::Rectangle<float> trail (from, 20.0f, std::max (0.0f, to - from), p.ch);
    const auto gradient = juce::ColourGradient::horizontal (Palette::magenta.withAlpha ((juce::uint8) 0), trailStart,
                                                            Palette::magenta.withAlpha ((juce::uint8) 0x33), x);
    playheadTrail.draw (g, under, scale, trail, gradient);
    drawGlowDot (g, dotCentre (phase), juce::Colours::white, dotRadius);

    if (textsOnTop)
        paintTexts (g);
}

void LfoEditor::mouseDown (const juce::MouseEvent& e)
{
    // Every press starts with nothing selected.
    selectedPoint = -1;
    curveHandle = -1;
    const auto p = plot();
    // Fixed shapes, and plots that can't be edited, leave both at -1 and only repaint.
    if (isCustom() && p.canEdit())
    {
        auto points = processor.lfoShapes[lfoIndex()];
        selectedPoint = p.pointAt (points, e.position);
        // Handles are tried only when no point was hit and there is at least one segment.
        if (selectedPoint < 0 && points.size() >= 2)
            curveHandle = p.curveHandleAt (points, e.position);

        if (e.mods.isRightButtonDown())
        {
            // Commits only when a point was actually removed.
            if (LfoPointEdits::removeInner (points, selectedPoint))
                commit (std::move (points));
            // A right press bends nothing either: a drag after it would start from a stale height.
            selectedPoint = -1;
            curveHandle = -1;
        }
        else
        {
            if (selectedPoint < 0 && curveHandle < 0)
            {
                // A press on empty plot adds a point, snapped if the modifiers ask for it.
                points.push_back (LfoPointEdits::newPoint (p, e.position, LfoPointEdits::snapsWith (e.mods)));
                commit (std::move (points));
                // The processor sorted the list: find the new point there, so the same press drags it.
                selectedPoint = p.pointAt (processor.lfoShapes[lfoIndex()], e.position);
            }
            // Reference height for bending: each drag event bends by its movement since the last
            // one.
            dragStartY = e.position.y;
        }
    }
    repaint();
}

void LfoEditor::mouseDrag (const juce::MouseEvent& e)
{
    if (! isCustom())
    {
        // With a fixed shape the drag is a modulation drag, finished in mouseUp.
        updateModDrag (*this, modLfoSource(), e);
        return;
    }

    const auto p = plot();
    if (! p.canEdit())
        return;

    // The processor's list as it is now: after an add the indices refer to its sorted order.
    auto points = processor.lfoShapes[lfoIndex()];
    const int n = (int) points.size();
    // The bounds check skips a selection the current list no longer has, and the -1 left by a
    // press that hit nothing.
    if (selectedPoint >= 0 && selectedPoint < n)
    {
        LfoPointEdits::move (points, selectedPoint, p, e.position, LfoPointEdits::snapsWith (e.mods));
        commit (std::move (points));
    }
    else if (curveHandle >= 1 && curveHandle < n)
    {
        // Upward movement bends positive: a press at y 100 dragged to 90 bends by 10, then to 85
        // by 5 more, because dragStartY follows each event.
        LfoPointEdits::bend (points, curveHandle, p, dragStartY - e.position.y);
        dragStartY = e.position.y;
        commit (std::move (points));
    }
    repaint();
}

void LfoEditor::mouseUp (const juce::MouseEvent& e)
{
    // Ends any modulation drag a fixed-shape drag started; every release also clears the
    // selection.
    finishModDrag (*this, e);
    selectedPoint = -1;
    curveHandle = -1;
    repaint();
}

void LfoEditor::mouseEnter (const juce::MouseEvent&) { setModHighlight (*this, modLfoSource()); }

// Leaving passes 0 in place of a source id.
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
    // Quarter pixels, so phase steps finer than that cause no repaint: cw 400 at phase 0.5 gives
    // 800.
    now.playhead = (int) std::floor (now.phase * plot().cw * 4.0f);
    return now;
}

void LfoEditor::timerCallback()
{
    const auto now = readShown();
    // Runs every tick, so a list changed in the processor shows without an edit here.
    const bool pointsChanged = refreshShape();
    if (now == shown && ! pointsChanged)
        return;

    auto onlyPlayheadMoved = now;
    onlyPlayheadMoved.playhead = shown.playhead;
    // With shown's playhead copied in, equality means only the playhead moved; a negative playhead
    // marks the first tick, which repaints everything.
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
    // The next paint draws this phase, so what it paints lies inside the areas just requested.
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
    // Left empty when the playhead sits at the plot's left edge or the plot has no height.
    if (x > from && p.ch > 0.0f)
        areas.trail = juce::Rectangle<float> (from, 20.0f, x - from, p.ch).expanded (1.0f).getSmallestIntegerContainer();
    // Four radii plus a pixel: 13, a 26-pixel box around the dot.
    const float halo = 4.0f * dotRadius + 1.0f;
    areas.dot = juce::Rectangle<float> (2.0f * halo, 2.0f * halo).withCentre (dotCentre (phase)).getSmallestIntegerContainer();
    return areas;
}
} // namespace ui
