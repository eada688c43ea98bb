/*
 * Plots one filter's magnitude response on a log-frequency grid from -36 to +24 dB, and lets a
 * drag set cutoff and resonance together. The static mappings turn frequency into x and level or
 * resonance into y, and cutoffAt and resonanceAt invert them for the pointer. readValues snapshots
 * the filter's fields plus the cutoff's modulation sum, and the timer repaints only when that
 * snapshot changes. A press opens host gestures on both cutoff and resonance, each drag writes
 * both, and release or destruction closes them; the dragging flag keeps begin and end paired.
 */
#include "ui/displays/FilterDisplay.h"

#include "core/Parameters.h"
#include "processor/SylvorProcessor.h"
#include "ui/displays/FilterResponse.h"
#include "ui/look/Fonts.h"
#include "ui/look/Glow.h"
#include "ui/look/Palette.h"
#include "ui/look/Surfaces.h"
#include "ui/parameters/ModulationSum.h"
#include "ui/parameters/SetParameterValue.h"

#include <algorithm>
#include <cmath>

namespace ui
{
namespace
{
constexpr double lowest = 20.0, highest = 20000.0;
// Levels outside this range are clamped onto the plot's top and bottom edges.
constexpr double topDb = 24.0, bottomDb = -36.0;
constexpr float plotLeft = 8.0f, plotTop = 10.0f;

// Leaves an 8 px margin on each side; never negative for narrow views.
float plotWidth (int width) noexcept { return (float) std::max (0, width - 16); }
// y of the plot's bottom edge (-36 dB).
float plotBottom (int height) noexcept { return (float) std::max (0, height - 20) + plotTop; }
} // namespace

FilterDisplay::FilterDisplay (SylvorProcessor& p, int index)
    : processor (p), filterIndex (juce::jlimit (0, 1, index)), slotValues (ModSlotValues::of (p.apvts))
{
    setMouseCursor (juce::MouseCursor::CrosshairCursor);
    // Snapshot taken before the timer starts, so the first tick repaints only if something changed
    // since construction.
    shownValues = readValues();
    startTimer (timerIntervalMs);
}

FilterDisplay::~FilterDisplay()
{
    stopTimer();
    // Gone in the middle of a drag: the host still sees both gestures end.
    if (dragging)
        for (const int field : { ParamIndex::fltCutoff, ParamIndex::fltReso })
            processor.parameterObjects[(size_t) parameterIndex (field)]->endChangeGesture();
}

int FilterDisplay::parameterIndex (int field) const noexcept
{
    return ParamIndex::filter1 + ParamIndex::filterStride * filterIndex + field;
}

float FilterDisplay::frequencyToX (double frequency, int width) noexcept
{
    // The log of f / 20 over the log of 1000: 20 Hz lands on the left edge, 20 kHz on the right,
    // and about 632 Hz halfway, since 632 / 20 is about the square root of 1000.
    return plotLeft + (float) (std::log (frequency / lowest) / std::log (highest / lowest)) * plotWidth (width);
}

float FilterDisplay::levelToY (double levelDb, int height) noexcept
{
    const float bottom = plotBottom (height);
    // A non-finite level such as -infinity lands on the bottom line; finite ones are clamped, e.g.
    // 0 dB sits 60 % of the way up.
    const double limited = std::isfinite (levelDb) ? std::clamp (levelDb, bottomDb, topDb) : bottomDb;
    return bottom + (plotTop - bottom) * (float) ((limited - bottomDb) / (topDb - bottomDb));
}

float FilterDisplay::resonanceToY (float resonance, int height) noexcept
{
    // The handle runs between 8 px above the plot's bottom (none) and y 18 (full).
    const float low = plotBottom (height) - 8.0f;
    // Resonance 0 gives the low line and 1 gives y 18; at a height of 36 both coincide, which
    // resonanceAt rejects.
    return low + (18.0f - low) * resonance;
}

bool FilterDisplay::cutoffAt (float x, int width, float& cutoff) noexcept
{
    const float span = plotWidth (width);
    if (span <= 0.0f)
        return false;
    // x maps back through 20 x 1000^fraction and is clamped, so dragging past either edge pins the
    // cutoff at 20 Hz or 20 kHz.
    cutoff = (float) std::clamp (lowest * std::pow (highest / lowest, (double) (x - plotLeft) / span), lowest, highest);
    return true;
}

bool FilterDisplay::resonanceAt (float y, int height, float& resonance) noexcept
{
    const float low = plotBottom (height) - 8.0f;
    // Guards the division: in a view 36 px high the low line is at 18 and the mapping collapses.
    if (18.0f - low == 0.0f)
        return false;
    // Clamped so a pointer above y 18 or below the low line pins resonance at 1 or 0.
    resonance = std::clamp ((y - low) / (18.0f - low), 0.0f, 1.0f);
    return true;
}

FilterDisplay::Values FilterDisplay::readValues() const
{
    Values values {};
    // The raw fields fill the first filterStride slots; slot 7 takes the cutoff's modulation sum,
    // so editing a modulation amount also repaints.
    for (int field = 0; field < ParamIndex::filterStride; ++field)
        values[(size_t) field] = processor.rawValues[(size_t) parameterIndex (field)]->load (std::memory_order_relaxed);
    int slots = 0;
    values[7] = modulationSum (processor.apvts, parameterIndex (ParamIndex::fltCutoff), slots);
    return values;
}

void FilterDisplay::timerCallback()
{
    const auto values = readValues();
    // The whole snapshot is compared, so any field or the modulation sum changing triggers one
    // repaint.
    if (values != shownValues)
    {
        shownValues = values;
        repaint();
    }
}

void FilterDisplay::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    drawDisplayScreen (g, getLocalBounds().toFloat());

    const auto raw = [this] (int field) { return processor.rawValues[(size_t) parameterIndex (field)]->load (std::memory_order_relaxed); };
    const bool on = raw (ParamIndex::fltOn) > 0.5f;
    const int type = (int) raw (ParamIndex::fltType);
    const float cutoff = raw (ParamIndex::fltCutoff), resonance = raw (ParamIndex::fltReso), mix = raw (ParamIndex::fltMix);
    const float span = plotWidth (w), bottom = plotBottom (h);

    // Grid at 100 Hz, 1 kHz and 10 kHz with their labels.
    g.setFont (makeMonoFont (9.0f));
    for (const int f : { 100, 1000, 10000 })
    {
        // Truncated to whole pixels so each 1 px grid line falls on a pixel column.
        const int x = (int) frequencyToX (f, w);
        if (bottom > plotTop)
        {
            g.setColour (Palette::cyan.withAlpha ((juce::uint8) 0x14));
            g.fillRect (juce::Rectangle<float> ((float) x, plotTop, 1.0f, bottom - plotTop));
        }
        g.setColour (Palette::textDim);
        // 100 stays as is, 1000 becomes "1k" and 10000 "10k", drawn just right of the line above
        // the bottom edge.
        g.drawText (f >= 1000 ? juce::String (f / 1000) + "k" : juce::String (f), x + 3, (int) bottom - 12, 30, 12,
                    juce::Justification::centredLeft, true);
    }

    // The band the cutoff's modulation sweeps.
    int slots = 0;
    const float sum = modulationSum (processor.apvts, parameterIndex (ParamIndex::fltCutoff), slots);
    // The band is drawn only while the filter is on and at least one modulation slot targets the
    // cutoff.
    if (on && slots > 0)
    {
        const auto& info = parameterTable()[(size_t) parameterIndex (ParamIndex::fltCutoff)];
        // The sum is added in normalised space and mapped back, so the band follows the
        // parameter's own scaling; min and max order the ends when the sum is negative.
        const float modulated = normalisedToValue (info, valueToNormalised (info, cutoff) + sum);
        const float x1 = frequencyToX (std::min (cutoff, modulated), w), x2 = frequencyToX (std::max (cutoff, modulated), w);
        g.setColour (Palette::magenta.withAlpha ((juce::uint8) 0x1F));
        g.fillRect (juce::Rectangle<float> (x1, plotTop, x2 - x1, (float) std::max (0, h - 20)));
    }

    // The member path still holds the last frame's curve, so it is cleared before rebuilding.
    curve.clear();
    for (int j = 0; j < curvePoints; ++j)
    {
        const float x = plotLeft + (float) j * span / (float) (curvePoints - 1);
        // A zero-width plot would divide by zero, so every point is then taken at 20 Hz.
        const double f = lowest * std::pow (highest / lowest, span > 0.0f ? (double) (x - plotLeft) / span : 0.0);
        // Off, the response is drawn as a flat 0 dB line.
        const double level = on ? filterLevelDb (type, f, cutoff, resonance, mix) : 0.0;
        const juce::Point<float> point (x, levelToY (level, h));
        if (j == 0)
            curve.startNewSubPath (point);
        else
            curve.lineTo (point);
    }

    auto filled = curve;
    // The copy is closed along the bottom edge under the curve for the gradient fill, leaving the
    // stroked curve open.
    filled.lineTo (span + plotLeft, bottom);
    filled.lineTo (plotLeft, bottom);
    filled.closeSubPath();
    g.setGradientFill (juce::ColourGradient (alpha (Palette::violet, on ? 0.35f : 0.08f), plotLeft, plotTop,
                                             Palette::cyan.withAlpha ((juce::uint8) 5), plotLeft, bottom, false));
    g.fillPath (filled);

    // Off, the curve is a thin dim stroke and no handle dot is drawn.
    if (! on)
    {
        g.setColour (Palette::textDim);
        g.strokePath (curve, juce::PathStrokeType (1.2f));
        return;
    }
    drawGlowPath (g, curve, Palette::cyan, 1.6f, dragging ? 1.3f : 1.0f);
    // The dot's x is the cutoff and its y the resonance, the same two axes a drag writes.
    drawGlowDot (g, { frequencyToX (cutoff, w), resonanceToY (resonance, h) }, dragging ? Palette::magenta : Palette::cyan, 3.5f);
}

void FilterDisplay::mouseDown (const juce::MouseEvent& e)
{
    // Begins the gestures only once, so begin and end stay paired if a second press arrives before
    // mouseUp.
    if (! dragging)
    {
        dragging = true;
        for (const int field : { ParamIndex::fltCutoff, ParamIndex::fltReso })
            processor.parameterObjects[(size_t) parameterIndex (field)]->beginChangeGesture();
    }
    // The press itself writes the values, so a click without moving jumps the handle to the
    // pointer.
    mouseDrag (e);
}

void FilterDisplay::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;
    const auto position = e.position;
    float value = 0.0f;
    // Each value is written only when its mapping is defined at the current size; the other can
    // still be written.
    if (cutoffAt (position.x, getWidth(), value))
        setParameterInGesture (*processor.parameterObjects[(size_t) parameterIndex (ParamIndex::fltCutoff)], value);
    if (resonanceAt (position.y, getHeight(), value))
        setParameterInGesture (*processor.parameterObjects[(size_t) parameterIndex (ParamIndex::fltReso)], value);
    repaint();
}

void FilterDisplay::mouseUp (const juce::MouseEvent&)
{
    // A release without a matching press does nothing, so gestures are never ended twice.
    if (! dragging)
        return;
    dragging = false;
    for (const int field : { ParamIndex::fltCutoff, ParamIndex::fltReso })
        processor.parameterObjects[(size_t) parameterIndex (field)]->endChangeGesture();
    repaint();
}
} // namespace ui
