/*
 * Shows the current frame's 64 harmonic magnitudes as bars and lets the mouse reshape them. A
 * press or drag changes only the magnitudes vector and repaints. The frame itself is rebuilt from
 * the bars and committed once, on release. That commit runs commitTable, which recomputes
 * magnitudes from the new frame.
 */
#include "ui/pages/WavetableEditor.h"

#include "core/wavetable/FrameTools.h"
#include "ui/look/Fonts.h"
#include "ui/look/Palette.h"
#include "ui/look/Surfaces.h"

#include <algorithm>
#include <cmath>

namespace ui
{
WavetableEditor::Harmonics::Harmonics (WavetableEditor& editor) : owner (&editor), magnitudes ((size_t) numHarmonics, 0.0f) {}

float WavetableEditor::Harmonics::top() const noexcept
{
    // The floor keeps the division in paint finite when every bar is zero.
    return std::max (1.0e-6f, *std::max_element (magnitudes.begin(), magnitudes.end()));
}

void WavetableEditor::Harmonics::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    drawDisplayScreen (g, getLocalBounds().toFloat());

    const float s = slot(), full = top(), barSpan = std::max (0.0f, fullBarHeight());
    for (int i = 0; i < numHarmonics; ++i)
    {
        // Bar height follows the square root of the magnitude relative to the loudest. A bar at a
        // quarter of the peak rises to half the span.
        const float b = barSpan * std::sqrt (magnitudes[(size_t) i] / full);
        g.setColour (alpha (Palette::cyan.interpolatedWith (Palette::magenta, (float) i / (float) numHarmonics), 0.8f));
        g.fillRect (juce::Rectangle<float> (4.0f + (float) i * s, h - 4.0f - b, s - 2.0f, b));
    }

    // The caption has the band above the bars to itself.
    g.setColour (Palette::textDim);
    g.setFont (makeMonoFont (9.0f));
    g.drawText ("HARMONICS 1-64", juce::Rectangle<float> (6.0f, 3.0f, w - 12.0f, h - 6.0f), juce::Justification::topLeft, false);
}

void WavetableEditor::Harmonics::setBarAt (juce::Point<float> p)
{
    const float h = (float) getHeight();
    // The bar is picked by its column 4 px in, clamped to the ends. With slot 8, x = 100 gives
    // (100 − 4) / 8 = 12, the 13th harmonic.
    const int bar = juce::jlimit (0, numHarmonics - 1, (int) ((p.x - 4.0f) / slot()));
    const float v = juce::jlimit (0.0f, 1.0f, (h - 4.0f - p.y) / fullBarHeight());
    // A quiet frame is scaled against at least 0.5, so a bar can still be raised to be heard.
    const float magnitude = v * v * std::max (0.5f, top());
    // An unchanged value skips the repaint, so a still mouse during a drag costs nothing.
    if (magnitudes[(size_t) bar] == magnitude)
        return;
    magnitudes[(size_t) bar] = magnitude;
    repaint();
}

void WavetableEditor::Harmonics::mouseDown (const juce::MouseEvent& e)
{
    // hasBars guarantees a positive slot and height before setBarAt divides by them.
    if (hasBars() && owner->hasCurrentFrame())
        setBarAt (e.position);
}

void WavetableEditor::Harmonics::mouseDrag (const juce::MouseEvent& e)
{
    if (hasBars() && owner->hasCurrentFrame())
        setBarAt (e.position);
}

void WavetableEditor::Harmonics::mouseUp (const juce::MouseEvent&)
{
    if (! hasBars() || ! owner->hasCurrentFrame())
        return;
    // Only the 64 harmonics shown come back: whatever lay above them is dropped.
    owner->currentSamples() = harmonicsToFrame (magnitudes);
    owner->commitTable();
}
} // namespace ui
