/*
 * A clickable, draggable tab for one LFO. It paints itself from its selected and hovered flags and
 * sets the modulation highlight to its LFO while the mouse is over it. Drags go to the
 * modulation-drag helpers with the LFO's source id; on release, the tab either selects the LFO or
 * closes the drag.
 */
#include "ui/pages/LfoTab.h"

#include "core/ModSource.h"
#include "ui/controls/ModDrag.h"
#include "ui/controls/ModDragOverlay.h"
#include "ui/look/KernedText.h"
#include "ui/look/Palette.h"

namespace ui
{
LfoTab::LfoTab (int i) : index (i)
{
    setTooltip ("Click to edit. Drag onto any knob to modulate it.");
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
}

void LfoTab::setSelected (bool shouldBeSelected)
{
    if (selected == shouldBeSelected)
        return;
    selected = shouldBeSelected;
    repaint();
}

void LfoTab::paint (juce::Graphics& g)
{
    const juce::Rectangle<float> box (1.0f, 1.0f, (float) juce::jmax (0, getWidth() - 2), (float) juce::jmax (0, getHeight() - 2));
    // The fill strength ranks selected above hovered, and hovered above idle.
    g.setColour (alpha (Palette::magenta, selected ? 0.3f : (hovered ? 0.14f : 0.06f)));
    g.fillRoundedRectangle (box, 5.0f);
    g.setColour (Palette::magenta.withAlpha ((juce::uint8) (selected ? 0xFF : 0x80)));
    g.drawRoundedRectangle (box, 5.0f, 1.0f);
    g.setColour (selected ? juce::Colours::white : Palette::text);
    drawKernedText (g, "LFO " + juce::String (index + 1), box, juce::Justification::centred, 9.5f, 0.15f, true);
}

void LfoTab::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    // The source id is modLfo1 offset by the tab's index; mouseExit resets the highlight with 0.
    setModHighlight (*this, modLfo1 + index);
    repaint();
}

void LfoTab::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    setModHighlight (*this, 0);
    repaint();
}

void LfoTab::mouseDrag (const juce::MouseEvent& e) { updateModDrag (*this, modLfo1 + index, e); }

void LfoTab::mouseUp (const juce::MouseEvent& e)
{
    // A release closer to the press than dragThreshold counts as a click. finishModDrag is called
    // on every release, whether click or drag.
    if (e.getDistanceFromDragStart() < ModDragOverlay::dragThreshold && onSelect)
        onSelect (index);
    finishModDrag (*this, e);
}
} // namespace ui
