/*
 * Draws and edits one envelope from the processor's raw parameter values, mapping them to screen
 * corners and back. geometry turns attack, decay, sustain and release into five points with
 * square-root time scaling, outline bends the segments with segmentFraction, and the Geometry's
 * *At methods invert that mapping for dragging. A press picks a handle and opens host gestures for
 * the parameters it edits, drags write them, and release closes the gestures; a press on no handle
 * becomes a modulation drag instead. A timer folds the five values into a checksum and repaints
 * when it changes.
 */
#include "ui/displays/EnvelopeDisplay.h"

#include "core/Parameters.h"
#include "processor/SylvorProcessor.h"
#include "ui/controls/ModDrag.h"
#include "ui/look/Glow.h"
#include "ui/look/Palette.h"
#include "ui/look/Surfaces.h"
#include "ui/parameters/SetParameterValue.h"

#include <algorithm>
#include <cmath>

namespace ui
{
namespace
{
constexpr float attackRange = 10.0f, decayRange = 10.0f, releaseRange = 15.0f;
// Decay and release never reach 0: a zero-length segment would click.
constexpr float shortestTime = 0.001f;

// The square of the pointer's share of a quarter width past `from`, times the range.
float timeAt (float x, float from, float quarter, float range) noexcept
{
    // Inverts geometry's square root: a pointer halfway across the quarter gives share 0.5, so
    // 0.25 of the range, e.g. 2.5 of the 10 attack range.
    const float share = std::clamp ((x - from) / quarter, 0.0f, 1.0f);
    return share * share * range;
}
} // namespace

float EnvelopeDisplay::Geometry::attackAt (float x) const noexcept
{
    return timeAt (x, points[0].x, quarter, attackRange);
}

float EnvelopeDisplay::Geometry::decayAt (float x) const noexcept
{
    // Decay and release are measured from the previous corner, so where the peak sits decides
    // where the decay's zero lies.
    return std::max (shortestTime, timeAt (x, points[1].x, quarter, decayRange));
}

float EnvelopeDisplay::Geometry::sustainAt (float y) const noexcept
{
    // y grows downwards, so this gives 0 on the bottom line and 1 on the top; mouseDrag checks
    // canDrag first, so the divisor is non-zero.
    return std::clamp ((y - bottom) / (top - bottom), 0.0f, 1.0f);
}

float EnvelopeDisplay::Geometry::releaseAt (float x) const noexcept
{
    return std::max (shortestTime, timeAt (x, points[3].x, quarter, releaseRange));
}

int EnvelopeDisplay::Geometry::handleAt (juce::Point<float> point) const noexcept
{
    int hit = noHandle;
    float nearest = handleReach;
    // nearest starts at handleReach, so a point 12 px or more from all three handles hits nothing;
    // only a strictly closer handle replaces the current one.
    for (const int handle : { 1, 2, 4 })
        if (const float distance = points[handle].getDistanceFrom (point); distance < nearest)
        {
            hit = handle;
            nearest = distance;
        }
    return hit;
}

EnvelopeDisplay::Geometry EnvelopeDisplay::geometry (float w, float h, float attack, float decay, float sustain,
                                                      float release) noexcept
{
    Geometry g;
    // The bottom line sits 10 px above the lower edge; below 20 px of height it becomes 10, equal
    // to top, and canDrag then refuses drags.
    g.bottom = std::max (0.0f, h - 20.0f) + 10.0f;
    g.top = 10.0f;
    g.quarter = std::max (0.0f, w - 20.0f) * 0.25f;
    // Raw values stay in their ranges; the guards only keep a stray value from making NaN.
    const auto root = [] (float value, float range) { return std::sqrt (std::max (0.0f, value / range)); };
    // Sustain 0 lies on the bottom line and 1 on the top; e.g. height 120 gives bottom 110, top
    // 10, and sustain 0.5 at y 60.
    const float sustainY = g.bottom + sustain * (g.top - g.bottom);
    auto* p = g.points;
    p[0] = { 10.0f, g.bottom };
    // Each time advances x by sqrt(value / range) of a quarter, e.g. attack 2.5 of 10 moves half a
    // quarter; with the fixed 0.7-quarter sustain stretch the outline spans at most 3.7 of the 4
    // quarters.
    p[1] = { 10.0f + root (attack, attackRange) * g.quarter, g.top };
    p[2] = { p[1].x + root (decay, decayRange) * g.quarter, sustainY };
    p[3] = { p[2].x + 0.7f * g.quarter, sustainY };
    p[4] = { p[3].x + root (release, releaseRange) * g.quarter, g.bottom };
    return g;
}

float EnvelopeDisplay::segmentFraction (float t, float curve) noexcept
{
    // The ratio normalises the exponential so t 0 gives 0 and t 1 gives 1; near k 0 it would
    // divide by almost zero, hence the straight fallback. E.g. curve 0.5, t 0.5: (1 - e^-1.5) / (1
    // - e^-3) is about 0.82.
    const float k = 6.0f * curve;
    if (k < 0.001f)
        return t;
    return (1.0f - std::exp (-k * t)) / (1.0f - std::exp (-k));
}

juce::Path EnvelopeDisplay::outline (const Geometry& g, float curve)
{
    juce::Path path;
    const auto* p = g.points;
    path.startNewSubPath (p[0]);
    const auto curved = [&] (juce::Point<float> a, juce::Point<float> b)
    {
        for (int i = 1; i <= segmentPoints; ++i)
        {
            const float t = (float) i / (float) segmentPoints;
            // x moves linearly and only y follows the curve; b.y - a.y carries the direction, so
            // the same formula bends rises and falls.
            path.lineTo (a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * segmentFraction (t, curve));
        }
    };
    curved (p[0], p[1]);
    curved (p[1], p[2]);
    // The sustain stretch stays straight, with no intermediate points.
    path.lineTo (p[3]);
    curved (p[3], p[4]);
    return path;
}

EnvelopeDisplay::EnvelopeDisplay (SylvorProcessor& p, int e) : processor (p), envelope (e)
{
    setTooltip ("Drag the handles to shape it. Drag the curve onto a knob to modulate it.");
    startTimer (timerIntervalMs);
}

EnvelopeDisplay::~EnvelopeDisplay() { stopTimer(); }

int EnvelopeDisplay::parameterIndex (int k) const noexcept
{
    return ParamIndex::env1 + ParamIndex::envStride * envelope + k;
}

float EnvelopeDisplay::rawValue (int k) const noexcept
{
    return processor.rawValues[(size_t) parameterIndex (k)]->load (std::memory_order_relaxed);
}

EnvelopeDisplay::Geometry EnvelopeDisplay::currentGeometry() const noexcept
{
    using namespace ParamIndex;
    return geometry ((float) getWidth(), (float) getHeight(), rawValue (envAttack), rawValue (envDecay),
                     rawValue (envSustain), rawValue (envRelease));
}

juce::Colour EnvelopeDisplay::accent() const noexcept { return envelope == 0 ? Palette::cyan : Palette::lime; }

void EnvelopeDisplay::paint (juce::Graphics& g)
{
    drawDisplayScreen (g, getLocalBounds().toFloat());

    const auto shape = currentGeometry();
    const auto line = outline (shape, rawValue (ParamIndex::envCurve));
    const auto colour = accent();

    auto fill = line;
    // The fill runs down to the bottom line under the end point and closes back to the start along
    // it, fading from alpha 0x40 at the top to none.
    fill.lineTo (shape.points[4].x, shape.bottom);
    fill.closeSubPath();
    g.setGradientFill (juce::ColourGradient::vertical (colour.withAlpha ((juce::uint8) 0x40), 0.0f,
                                                       colour.withAlpha ((juce::uint8) 0), (float) getHeight()));
    g.fillPath (fill);
    drawGlowPath (g, line, colour, 1.5f, 1.0f);

    for (const int handle : { 1, 2, 4 })
    {
        const bool active = handle == activeHandle;
        drawGlowDot (g, shape.points[handle], active ? Palette::magenta : colour, active ? 3.5f : 2.6f);
    }
}

template <typename Call>
void EnvelopeDisplay::forHandleParameters (int handle, Call call)
{
    using namespace ParamIndex;
    // Each call gets the host parameter object and its field k, so one lambda can pick the value
    // by field.
    const auto with = [&] (int k) { call (*processor.parameterObjects[(size_t) parameterIndex (k)], k); };
    if (handle == 1)
        with (envAttack);
    else if (handle == 2)
    {
        with (envDecay);
        with (envSustain);
    }
    else if (handle == 4)
        with (envRelease);
}

void EnvelopeDisplay::mouseDown (const juce::MouseEvent& e)
{
    // The handle is fixed at the press and kept until release, even if the drag crosses another;
    // on noHandle forHandleParameters does nothing, so no gesture opens.
    activeHandle = currentGeometry().handleAt (e.position);
    forHandleParameters (activeHandle, [] (juce::RangedAudioParameter& parameter, int) { parameter.beginChangeGesture(); });
    repaint();
}

void EnvelopeDisplay::mouseDrag (const juce::MouseEvent& e)
{
    if (activeHandle == noHandle)
    {
        // Off the handles a drag becomes a modulation drag, with this envelope as source envelope
        // + 1; mouseExit passes 0 to clear the highlight.
        updateModDrag (*this, envelope + 1, e);
        return;
    }

    const auto shape = currentGeometry();
    // A view too small to invert leaves the values alone; the gesture stays open until mouseUp.
    if (! shape.canDrag())
        return;
    forHandleParameters (activeHandle,
                         [&] (juce::RangedAudioParameter& parameter, int k)
                         {
                             using namespace ParamIndex;
                             // The geometry is rebuilt from the current values on each drag, so
                             // the decay's x is measured from where the peak sits now.
                             const float value = k == envAttack    ? shape.attackAt (e.position.x)
                                                 : k == envDecay   ? shape.decayAt (e.position.x)
                                                 : k == envSustain ? shape.sustainAt (e.position.y)
                                                                   : shape.releaseAt (e.position.x);
                             setParameterInGesture (parameter, value);
                         });
    repaint();
}

void EnvelopeDisplay::mouseUp (const juce::MouseEvent& e)
{
    if (activeHandle == noHandle)
        finishModDrag (*this, e);
    else
        forHandleParameters (activeHandle, [] (juce::RangedAudioParameter& parameter, int) { parameter.endChangeGesture(); });
    // Reset after either branch so paint drops the magenta highlight and the next drag starts
    // without a handle.
    activeHandle = noHandle;
    repaint();
}

void EnvelopeDisplay::mouseEnter (const juce::MouseEvent&) { setModHighlight (*this, envelope + 1); }

void EnvelopeDisplay::mouseExit (const juce::MouseEvent&) { setModHighlight (*this, 0); }

void EnvelopeDisplay::timerCallback()
{
    // Fields 0..4, attack through curve, are each weighted by a different power of 1.31, so a
    // change to any of them normally changes the sum.
    float checksum = 0.0f;
    for (int k = 0; k < 5; ++k)
        checksum = checksum * 1.31f + rawValue (k);
    if (checksum != lastChecksum)
    {
        lastChecksum = checksum;
        repaint();
    }
}
} // namespace ui
