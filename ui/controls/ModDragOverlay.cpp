#include "ui/controls/ModDragOverlay.h"

#include "core/ModRouting.h"
#include "ui/controls/Knob.h"
#include "ui/look/Glow.h"
#include "ui/look/KernedText.h"
#include "ui/look/Palette.h"
#include "ui/look/SourceStyle.h"
#include "ui/parameters/ModSlotEdits.h"

#include <algorithm>
#include <cmath>

namespace ui
{
namespace
{
// Page tabs form this radio group.
constexpr int pageTabGroup = 1;

constexpr float cableWidth = 2.2f;
// How far the cable's widest glow stroke (six times its width) reaches beyond its centre line,
// with a pixel for antialiasing.
constexpr float cableGlowReach = 3.0f * cableWidth + 1.0f;

// How far the cable's control points sit below its ends: longer cables hang lower.
float cableSag (juce::Point<float> start, juce::Point<float> end) { return 0.15f * start.getDistanceFrom (end) + 40.0f; }

// The lowest point of the cable's centre line: the cubic runs from y0 through y0 + sag and y1 + sag
// to y1, so its lowest point is an end or where its slope, proportional to
// -2 d t^2 + 2 (d - sag) t + sag with d = y1 - y0, is zero.
float cableLowest (float y0, float y1, float sag)
{
    const auto at = [&] (float t)
    {
        const float u = 1.0f - t;
        return u * u * u * y0 + 3.0f * u * u * t * (y0 + sag) + 3.0f * u * t * t * (y1 + sag) + t * t * t * y1;
    };
    const float d = y1 - y0;
    float lowest = std::max (y0, y1);
    if (std::abs (d) < 1.0e-3f)
        return std::max (lowest, at (0.5f));
    const float r = std::sqrt (d * d + sag * sag);
    for (const float t : { (d - sag - r) / (2.0f * d), (d - sag + r) / (2.0f * d) })
        lowest = std::max (lowest, at (juce::jlimit (0.0f, 1.0f, t)));
    return lowest;
}

// How far what is drawn at the ends reaches: the start dot's halo (four times its 3.5 radius), the
// tag over the pointer (68 x 22, 35 above it, its outline half a pixel out), a pixel for smoothing.
constexpr float dotReach = 4.0f * 3.5f + 1.0f;
constexpr float tagHalfWidth = 34.0f + 1.0f, tagReachUp = 35.0f + 1.0f;

// The area a cable from `start` to `end` is drawn in: both end dots, the tag over the pointer, and
// the curve with its glow down to its lowest point (the control points lie straight below the
// ends, so the curve never leaves their columns sideways). Repainting this much and no more keeps a
// cable move from repainting the controls around it.
juce::Rectangle<float> cableBoxFor (juce::Point<float> start, juce::Point<float> end)
{
    static_assert (cableGlowReach <= dotReach);
    const float left = std::min (start.x - dotReach, end.x - tagHalfWidth);
    const float right = std::max (start.x + dotReach, end.x + tagHalfWidth);
    const float top = std::min (start.y - dotReach, end.y - tagReachUp);
    const float lowest = cableLowest (start.y, end.y, cableSag (start, end)) + cableGlowReach;
    const float bottom = std::max ({ lowest, start.y + dotReach, end.y + dotReach });
    return { left, top, right - left, bottom - top };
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

    const auto box = cableBoxFor (cableStart, pointer);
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
    const float sag = cableSag (cableStart, pointer);
    juce::Path cable;
    cable.startNewSubPath (cableStart);
    cable.cubicTo (cableStart.x, cableStart.y + sag, pointer.x, pointer.y + sag, pointer.x, pointer.y);
    drawGlowPath (g, cable, colour, cableWidth, 1.1f);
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
