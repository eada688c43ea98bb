#include "ui/controls/ModDragOverlay.h"

#include "core/ModRouting.h"
#include "ui/controls/Knob.h"
#include "ui/kit/Glow.h"
#include "ui/kit/KernedText.h"
#include "ui/kit/ModSlotEdits.h"
#include "ui/kit/Palette.h"
#include "ui/kit/SourceStyle.h"

#include <cmath>

namespace ui
{
namespace
{
// Page tabs form this radio group.
constexpr int pageTabGroup = 1;

juce::Rectangle<float> boxAround (juce::Point<float> a, juce::Point<float> b, float margin)
{
    return { std::min (a.x, b.x) - margin, std::min (a.y, b.y) - margin, std::abs (b.x - a.x) + 2.0f * margin,
             std::abs (b.y - a.y) + 2.0f * margin };
}
} // namespace

ModDragOverlay::ModDragOverlay() { setInterceptsMouseClicks (false, false); }

ModDragOverlay::~ModDragOverlay() { stopTimer(); }

Knob* ModDragOverlay::getHoveredKnob() const noexcept { return hoveredKnob.getComponent(); }

juce::Component* ModDragOverlay::deepestAt (juce::Point<float> point) const
{
    // The overlay lets clicks through, so hit testing passes over it to what lies below.
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return nullptr;
    return parent->getComponentAt (parent->getLocalPoint (this, point).roundToInt());
}

Knob* ModDragOverlay::knobAt (juce::Point<float> point) const
{
    auto* parent = getParentComponent();
    for (auto* c = deepestAt (point); c != nullptr && c != parent; c = c->getParentComponent())
        if (auto* knob = dynamic_cast<Knob*> (c))
            return destinationAcceptsSource (knob->getParameterIndex(), dragSource) ? knob : nullptr;
    return nullptr;
}

juce::Button* ModDragOverlay::tabAt (juce::Point<float> point) const
{
    auto* parent = getParentComponent();
    for (auto* c = deepestAt (point); c != nullptr && c != parent; c = c->getParentComponent())
        if (auto* button = dynamic_cast<juce::Button*> (c); button != nullptr && button->getRadioGroupId() == pageTabGroup)
            return button;
    return nullptr;
}

void ModDragOverlay::updateDrag (juce::Component& source, int sourceId, const juce::MouseEvent& e)
{
    if (dragSource < 1)
    {
        // A press that has not moved far is still a click.
        if (e.getDistanceFromDragStart() < dragThreshold)
            return;
        dragSource = sourceId;
        cableStart = getLocalPoint (&source, juce::Point<int> (source.getWidth() / 2, source.getHeight() / 2)).toFloat();
        pointer = getLocalPoint (e.eventComponent, e.position);
        toFront (false);
    }
    pointer = getLocalPoint (e.eventComponent, e.position);

    if (auto* tab = tabAt (pointer); tab != hoveredTab.getComponent())
    {
        hoveredTab = tab;
        if (tab != nullptr)
            startTimer (springDelayMs);
        else
            stopTimer();
    }

    setHoveredKnob (knobAt (pointer));

    const auto box = boxAround (cableStart, pointer, cableMargin);
    repaintCable (cableBox.getUnion (box));
    cableBox = box;
}

void ModDragOverlay::finishDrag (juce::Component&, const juce::MouseEvent& e)
{
    if (dragSource < 1)
        return;

    pointer = getLocalPoint (e.eventComponent, e.position);
    if (auto* knob = knobAt (pointer))
    {
        knob->dragHover = false;
        addModulation (knob->getParameterTree(), dragSource, knob->getDestinationEntry());
        knob->refreshModulation (knob->getLiveOffset(), 0);
    }

    setHoveredKnob (nullptr);
    dragSource = 0;
    hoveredTab = nullptr;
    stopTimer();
    repaintCable (cableBox);
    cableBox = {};
}

void ModDragOverlay::setHoveredKnob (Knob* knob)
{
    if (knob == hoveredKnob.getComponent())
        return;
    if (auto* previous = hoveredKnob.getComponent())
    {
        previous->dragHover = false;
        previous->repaint();
    }
    hoveredKnob = knob;
    if (knob != nullptr)
    {
        knob->dragHover = true;
        knob->repaint();
    }
}

void ModDragOverlay::repaintCable (juce::Rectangle<float> area)
{
    if (! area.isEmpty())
        repaint (area.getSmallestIntegerContainer());
}

void ModDragOverlay::timerCallback()
{
    stopTimer();
    if (auto* tab = hoveredTab.getComponent(); tab != nullptr && dragSource > 0 && ! tab->getToggleState())
        tab->triggerClick();
}

void ModDragOverlay::paint (juce::Graphics& g)
{
    if (dragSource < 1)
        return;

    const auto colour = sourceColour (dragSource);
    const float sag = 0.15f * cableStart.getDistanceFrom (pointer) + 40.0f;
    juce::Path cable;
    cable.startNewSubPath (cableStart);
    cable.cubicTo (cableStart.x, cableStart.y + sag, pointer.x, pointer.y + sag, pointer.x, pointer.y);
    drawGlowPath (g, cable, colour, 2.2f, 1.1f);
    drawGlowDot (g, cableStart, colour, 3.5f);

    const juce::Rectangle<float> tag (pointer.x - 34.0f, pointer.y - 35.0f, 68.0f, 22.0f);
    g.setColour (Palette::background.withAlpha ((juce::uint8) 0xE6));
    g.fillRoundedRectangle (tag, 11.0f);
    g.setColour (colour);
    g.drawRoundedRectangle (tag, 11.0f, 1.2f);
    g.setColour (juce::Colours::white);
    const auto name = sourceLongName (dragSource);
    drawKernedText (g, hoveredKnob != nullptr ? "+ " + name : name, tag, juce::Justification::centred, 9.5f, 0.12f, true);

    drawGlowDot (g, pointer, colour, 3.0f);
}
} // namespace ui
