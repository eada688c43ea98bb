#pragma once

#include "ui/render/FrameTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
class Knob;

// The topmost layer of the main view, which carries a modulation drag: while a source is dragged
// it draws a glowing cable from the source to the pointer with a tag naming the source, springs
// open a page tab the pointer rests on, rings the knob under the pointer when that knob accepts
// the source, and on release routes the source to it in the first free slot. It takes no clicks;
// the sources drive it through updateModDrag, finishModDrag and setModHighlight (ModDrag.h). The
// spring delay runs on the frame timer of the view it lies in.
class ModDragOverlay : public juce::Component, public FrameTimer
{
public:
    // A drag starts once the pointer is this far (rounded) from where the source was pressed.
    static constexpr int dragThreshold = 4;
    // How long the pointer rests on a page tab before the tab opens.
    static constexpr int springDelayMs = 350;

    ModDragOverlay();
    ~ModDragOverlay() override;

    // From a source's mouseDrag, with its id; `source` is the component that got the press.
    void updateDrag (juce::Component& source, int sourceId, const juce::MouseEvent& e);
    // From a source's mouseUp: drops onto the accepting knob under the pointer, if any.
    void finishDrag (juce::Component& source, const juce::MouseEvent& e);

    // The knob at `point` (overlay coordinates) that accepts the dragged source, else null; only
    // the innermost knob there is asked.
    Knob* knobAt (juce::Point<float> point) const;

    bool isDragging() const noexcept { return dragSource > 0; }
    juce::Button* getHoveredTab() const noexcept { return hoveredTab.getComponent(); }
    Knob* getHoveredKnob() const noexcept;
    juce::Point<float> getCableStart() const noexcept { return cableStart; }
    juce::Point<float> getPointer() const noexcept { return pointer; }
    juce::Rectangle<float> getCableBox() const noexcept { return cableBox; }
    // The spring timer runs only while the pointer rests on a tab during a drag.
    bool isSpringTimerRunning() const noexcept { return isTimerRunning(); }

    void paint (juce::Graphics&) override;

    // The source being dragged, 0 when no drag is in progress.
    int dragSource = 0;
    // The source under the mouse, 0 when none.
    int highlightSource = 0;

private:
    void timerCallback() override;
    juce::Component* deepestAt (juce::Point<float> point) const;
    juce::Button* tabAt (juce::Point<float> point) const;
    void setHoveredKnob (Knob* knob);
    void repaintCable (juce::Rectangle<float> area);

    // The page tab under the pointer during a drag.
    juce::Component::SafePointer<juce::Button> hoveredTab;
    // The centre of the dragged source and the pointer, in overlay coordinates.
    juce::Point<float> cableStart, pointer;
    // The area the last cable was drawn in.
    juce::Rectangle<float> cableBox;
    // The knob under the pointer that accepts the dragged source.
    juce::Component::SafePointer<Knob> hoveredKnob;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModDragOverlay)
};
} // namespace ui
