/*
 * Shows the current frame with its two neighbours faint behind it, and lets the mouse redraw its
 * samples. A press fixes the display gain in gestureGain. Each drag writes straight into the
 * editor's table through drawTo and repaints only this view. The release clears the gain and
 * commits the table once, so the processor receives one copy per gesture.
 */
#include "ui/pages/WavetableEditor.h"

#include "ui/look/Glow.h"
#include "ui/look/Palette.h"
#include "ui/look/Surfaces.h"

#include <algorithm>
#include <cmath>

namespace ui
{
WavetableEditor::Wave::Wave (WavetableEditor& editor) : owner (&editor) {}

juce::Path WavetableEditor::Wave::framePath (const std::vector<float>& frame, float w, float h, float gain)
{
    juce::Path path;
    path.preallocateSpace (3 * pathPoints + 4);
    for (int j = 0; j < pathPoints; ++j)
    {
        const juce::Point<float> point (w * (float) j / (float) (pathPoints - 1),
                                        h / 2.0f - amplitude * h * gain * frame[(size_t) std::min (4 * j, UserTable::frameSize - 1)]);
        if (j == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }
    return path;
}

void WavetableEditor::Wave::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    drawDisplayScreen (g, getLocalBounds().toFloat());
    g.setColour (alpha (Palette::cyan, 0.15f));
    g.fillRect (0, (int) (h / 2.0f), getWidth(), 1);

    if (! owner->hasCurrentFrame())
        return;
    const auto& frames = owner->table.frames;
    const int current = owner->currentFrame;
    // While the mouse draws, the gain fixed at the press is used; otherwise it is recomputed each
    // paint.
    const float gain = gestureGain > 0.0f ? gestureGain : displayGain();
    g.setColour (alpha (Palette::violet, 0.3f));
    // Only neighbours that exist are drawn, so the first and last frames show just one.
    for (const int neighbour : { current - 1, current + 1 })
        if (neighbour >= 0 && neighbour < (int) frames.size())
            g.strokePath (framePath (frames[(size_t) neighbour], w, h, gain), juce::PathStrokeType (1.0f));
    drawGlowPath (g, framePath (frames[(size_t) current], w, h, gain), Palette::cyan, 1.6f, 1.0f);
}

float WavetableEditor::Wave::displayGain() const
{
    if (! owner->hasCurrentFrame())
        return 1.0f;
    const auto& frames = owner->table.frames;
    const int current = owner->currentFrame;
    float peak = 1.0f;
    // Non-finite samples are skipped. Since the peak starts at 1, the gain never exceeds 1; a peak
    // of 2 gives 0.5.
    for (const int f : { current - 1, current, current + 1 })
        if (f >= 0 && f < (int) frames.size())
            for (const float x : frames[(size_t) f])
                if (std::isfinite (x))
                    peak = std::max (peak, std::abs (x));
    return 1.0f / peak;
}

void WavetableEditor::Wave::drawTo (juce::Point<float> p)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    // Maps x across the width onto a sample index, clamped to the frame. Halfway across gives
    // frameSize / 2.
    const auto indexOf = [w] (juce::Point<float> q)
    { return juce::jlimit (0, UserTable::frameSize - 1, (int) (q.x / w * (float) UserTable::frameSize)); };
    // The pen follows the wave as drawn: a frame shown smaller is drawn on at the same scale.
    const float gain = gestureGain > 0.0f ? gestureGain : 1.0f;
    // The inverse of framePath's vertical mapping, clamped to ±1 / gain, so a drawn sample never
    // goes past the view's edge. A gain of 0.5 allows ±2.
    const auto valueOf = [h, gain] (juce::Point<float> q)
    { return juce::jlimit (-1.0f / gain, 1.0f / gain, (h / 2.0f - q.y) / (amplitude * h * gain)); };

    auto& samples = owner->currentSamples();
    const int ia = indexOf (lastPos), ib = indexOf (p);
    if (ia == ib)
        samples[(size_t) ib] = valueOf (p);
    else
    {
        // Interpolated from the lower index, so a drag either way sets the very same values.
        const bool forward = ia < ib;
        const int low = forward ? ia : ib, high = forward ? ib : ia;
        const float lowValue = valueOf (forward ? lastPos : p), highValue = valueOf (forward ? p : lastPos);
        // Every index between the two is filled along a straight line. From index 10 to 14,
        // samples 10 to 14 step evenly between the two values.
        for (int i = low; i <= high; ++i)
            samples[(size_t) i] = lowValue + (highValue - lowValue) * (float) (i - low) / (float) (high - low);
    }
    lastPos = p;
    repaint();
}

void WavetableEditor::Wave::mouseDown (const juce::MouseEvent& e)
{
    if (! hasArea() || ! owner->hasCurrentFrame())
        return;
    // The gain is fixed before the first sample is set, so the drawing does not rescale the view
    // under the pen.
    gestureGain = displayGain();
    // Starting lastPos at the press itself makes the first drawTo set just one sample.
    lastPos = e.position;
    drawTo (e.position);
}

void WavetableEditor::Wave::mouseDrag (const juce::MouseEvent& e)
{
    if (hasArea() && owner->hasCurrentFrame())
        drawTo (e.position);
}

void WavetableEditor::Wave::mouseUp (const juce::MouseEvent&)
{
    // Clearing the gain lets paint fit the new frame again, so the view may rescale on release.
    gestureGain = 0.0f;
    if (hasArea() && owner->hasCurrentFrame())
        owner->commitTable();
}
} // namespace ui
