/*
 * A draggable chip for one modulation source. Its mouse handlers only forward to the drag helpers:
 * the highlight is set to its id on enter and to 0 on exit, and drags and releases go to the
 * overlay. paint draws a pill with a three-dot grip and the label.
 */
#include "ui/controls/SourceChip.h"

#include "ui/controls/ModDrag.h"
#include "ui/look/KernedText.h"
#include "ui/look/Palette.h"
#include "ui/look/SourceStyle.h"

namespace ui
{
SourceChip::SourceChip (int id, const juce::String& text) : sourceId (id), label (text)
{
    getProperties().set ("label", label);
    setTooltip ("Drag onto any knob to modulate it. Hover to see what it already modulates.");
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
}

void SourceChip::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    setModHighlight (*this, sourceId);
    repaint();
}

void SourceChip::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    setModHighlight (*this, 0);
    repaint();
}

void SourceChip::mouseDrag (const juce::MouseEvent& e) { updateModDrag (*this, sourceId, e); }

void SourceChip::mouseUp (const juce::MouseEvent& e) { finishModDrag (*this, e); }

void SourceChip::paint (juce::Graphics& g)
{
    const auto colour = sourceColour (sourceId);
    // A pixel of margin on each side keeps the 1-pixel outline inside the bounds, and jmax stops a
    // chip under 2 pixels from going negative.
    const float w = (float) juce::jmax (0, getWidth() - 2), h = (float) juce::jmax (0, getHeight() - 2);
    const juce::Rectangle<float> pill (1.0f, 1.0f, w, h);

    g.setColour (alpha (colour, hovered ? 0.22f : 0.10f));
    g.fillRoundedRectangle (pill, h / 2.0f);
    g.setColour (alpha (colour, hovered ? 0.95f : 0.55f));
    g.drawRoundedRectangle (pill, h / 2.0f, 1.0f);

    g.setColour (colour);
    for (int i = 0; i < 3; ++i)
        g.fillEllipse (7.0f, h / 2.0f + 1.0f - 4.0f + 3.2f * (float) i, 1.8f, 1.8f);

    g.setColour (juce::Colour (0xE6FFFFFF));
    // The label area starts past the grip at x 11 and runs to the pill's right edge at w + 1.
    drawKernedText (g, label, { 11.0f, 1.0f, juce::jmax (0.0f, w + 1.0f - 11.0f), h }, juce::Justification::centred,
                    9.5f, 0.12f, true);
}
} // namespace ui
