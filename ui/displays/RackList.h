#pragma once

#include "core/FxTypes.h"
#include "ui/render/FrameTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <functional>

class SylvorProcessor;

namespace ui
{
// The effects in the order the signal passes them, one row each: number, power dot, name and a
// grip. A pressed row follows the pointer, and every time it crosses into another row the effect
// is moved there in the processor's order at once, so the rack is reordered while the row moves.
// Hovering a row names its effect through `onHover` (-1 when the pointer leaves). Its 100 ms timer
// repaints when a loaded sound changed the order or a power switch.
class RackList : public juce::Component, public juce::SettableTooltipClient, public FrameTimer
{
public:
    static constexpr int numRows = numFxTypes;
    static constexpr int timerIntervalMs = 100;
    using Order = std::array<int, numFxTypes>;

    explicit RackList (SylvorProcessor& processor);
    ~RackList() override;

    // Row height of a list of this height (integer twelfths).
    static int rowHeight (int height) noexcept { return height / numRows; }
    // The row under a y position, -1 outside the rows (also below the last whole row) or when the
    // rows have no height.
    static int rowAt (float y, int height) noexcept;
    // Where a dragged row goes for a pointer at y: the row under it, the first above the list, the
    // last below it; -1 when the rows have no height.
    static int dragTargetAt (float y, int height) noexcept;
    // The order with the entry at `from` taken out and inserted at `to` (a move, not a swap).
    static Order moveEntry (const Order& order, int from, int to) noexcept;

    // Repaints when the order or a power switch differs from what is drawn.
    void timerCallback() override;

    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    std::function<void (int)> onHover;
    SylvorProcessor& processor;
    int dragRow = -1;
    int hoverRow = -1;
    float dragY = 0.0f;

private:
    Order currentOrder() const noexcept;
    bool isOn (int type) const noexcept;
    void setHoverRow (int row);
    // Records the order and power switches now drawn; true when they differ from the last record.
    bool remember() noexcept;

    std::array<const std::atomic<float>*, numFxTypes> onValues {};
    Order shownOrder {};
    std::array<bool, numFxTypes> shownOn {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RackList)
};
} // namespace ui
