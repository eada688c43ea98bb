/*
 * Shows the processor's effect chain and reorders it by dragging. The constructor keeps one
 * parameter value per effect type, read as its power switch (on above 0.5). The timer compares the
 * processor's order and those switches with the last recorded state and repaints only when they
 * differ. A drag moves the pressed entry into each row the pointer crosses and writes the new
 * order to the processor at once. Paint reads the processor's order directly, not the record.
 */
#include "ui/displays/RackList.h"

#include "core/Parameters.h"
#include "processor/SylvorProcessor.h"
#include "ui/look/Fonts.h"
#include "ui/look/Glow.h"
#include "ui/look/KernedText.h"
#include "ui/look/Palette.h"

#include <algorithm>

namespace ui
{
RackList::RackList (SylvorProcessor& p) : processor (p)
{
    // Taken once here; isOn reads them with relaxed loads on every paint and timer tick.
    for (int type = 0; type < numFxTypes; ++type)
        onValues[(size_t) type] = p.rawValues[(size_t) (ParamIndex::fxFirst + fxFirstParamOffset (type))];
    setTooltip ("Signal flow, top to bottom. Drag to reorder.");
    // Records the starting state, so the first tick repaints only if something has changed since.
    remember();
    startTimer (timerIntervalMs);
}

RackList::~RackList() { stopTimer(); }

int RackList::rowAt (float y, int height) noexcept
{
    const int rh = rowHeight (height);
    // Tested before dividing: a list too short for rows has none, and the pixels below the last
    // whole row belong to no row.
    if (rh <= 0 || ! (y >= 0.0f && y < (float) (numRows * rh)))
        return -1;
    // Example: with rows 10 pixels high, y 35 gives row 3; jlimit only guards the float-to-int
    // step at the last row's edge.
    return juce::jlimit (0, numRows - 1, (int) (y / (float) rh));
}

int RackList::dragTargetAt (float y, int height) noexcept
{
    if (rowHeight (height) <= 0)
        return -1;
    // Above the list maps to the first row, and below the whole rows (rowAt gives -1 with y at or
    // past 0) to the last.
    if (y < 0.0f)
        return 0;
    const int row = rowAt (y, height);
    return row >= 0 ? row : numRows - 1;
}

RackList::Order RackList::moveEntry (const Order& order, int from, int to) noexcept
{
    auto moved = order;
    if (from < 0 || from >= numRows || to < 0 || to >= numRows || from == to)
        return moved;
    const auto first = moved.begin();
    // Moving down rotates from..to left by one; moving up rotates to..from right by one. Example:
    // [A B C D] from 1 to 3 gives [A C D B], and from 3 to 1 gives [A D B C].
    if (from < to)
        std::rotate (first + from, first + from + 1, first + to + 1);
    else
        std::rotate (first + to, first + from, first + from + 1);
    return moved;
}

RackList::Order RackList::currentOrder() const noexcept
{
    Order order;
    std::copy (processor.fxOrder, processor.fxOrder + numFxTypes, order.begin());
    return order;
}

bool RackList::isOn (int type) const noexcept
{
    return type >= 0 && type < numFxTypes && onValues[(size_t) type]->load (std::memory_order_relaxed) > 0.5f;
}

bool RackList::remember() noexcept
{
    const auto order = currentOrder();
    std::array<bool, numFxTypes> on {};
    for (int type = 0; type < numFxTypes; ++type)
        on[(size_t) type] = isOn (type);
    // Both are stored whatever the result, so the next call compares with this one.
    const bool changed = order != shownOrder || on != shownOn;
    shownOrder = order;
    shownOn = on;
    return changed;
}

void RackList::timerCallback()
{
    if (remember())
        repaint();
}

void RackList::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int rh = rowHeight (getHeight());
    // Four pixels of each row stay as the gap below its box; the max keeps tiny rows from getting
    // a negative box.
    const float boxH = (float) std::max (0, rh - 4);

    for (int i = 0; i < numRows; ++i)
    {
        const int type = processor.fxOrder[i];
        // An entry outside the type range leaves its row empty.
        if (type < 0 || type >= numFxTypes)
            continue;
        const bool on = isOn (type);
        const bool dragged = i == dragRow;
        // The dragged row is centred on the pointer rather than drawn in its slot.
        const float ry = dragged ? dragY - boxH / 2.0f : (float) (i * rh);
        const juce::Rectangle<float> box (0.0f, ry, (float) w, boxH);

        g.setColour (alpha (juce::Colours::white, dragged ? 0.12f : (i == hoverRow ? 0.06f : 0.025f)));
        g.fillRoundedRectangle (box, 5.0f);
        if (dragged)
        {
            g.setColour (Palette::cyan);
            g.drawRoundedRectangle (box, 5.0f, 1.2f);
        }

        g.setColour (Palette::textDim);
        g.setFont (makeMonoFont (10.0f));
        // Row numbers start at 1 and are padded to two digits: 01, 02 and so on.
        g.drawText (juce::String (i + 1).paddedLeft ('0', 2), box.withWidth (26.0f), juce::Justification::centred, true);

        const juce::Point<float> dot (34.0f, ry + boxH / 2.0f);
        if (on)
            drawGlowDot (g, dot, Palette::cyan, 2.5f);
        else
        {
            g.setColour (Palette::textDim.withAlpha ((juce::uint8) 0x80));
            g.fillEllipse (juce::Rectangle<float> (5.0f, 5.0f).withCentre (dot));
        }

        g.setColour (on ? Palette::text : Palette::textDim);
        drawKernedText (g, fxTypeName (type), { 46.0f, ry, (float) std::max (0, w - 46), boxH },
                        juce::Justification::centredLeft, 10.0f, 0.15f, on);

        g.setColour (Palette::textDim.withAlpha ((juce::uint8) 0x99));
        // Three grip bars, 3.5 pixels apart, centred on the box's middle.
        for (int j = 0; j < 3; ++j)
            g.fillRect (juce::Rectangle<float> ((float) (w - 16), ry + boxH / 2.0f - 4.0f + 3.5f * (float) j, 8.0f, 1.2f));
    }
}

void RackList::setHoverRow (int row)
{
    if (row == hoverRow)
        return;
    hoverRow = row;
    repaint();
    if (onHover)
        onHover (row >= 0 ? processor.fxOrder[row] : -1);
}

void RackList::mouseMove (const juce::MouseEvent& e) { setHoverRow (rowAt (e.position.y, getHeight())); }

void RackList::mouseExit (const juce::MouseEvent&)
{
    hoverRow = -1;
    repaint();
    if (onHover)
        onHover (-1);
}

void RackList::mouseDown (const juce::MouseEvent& e)
{
    // A press outside the rows gives -1, and mouseDrag then ignores the whole drag.
    dragRow = rowAt (e.position.y, getHeight());
    dragY = e.position.y;
    repaint();
}

void RackList::mouseDrag (const juce::MouseEvent& e)
{
    if (dragRow < 0)
        return;
    dragY = e.position.y;
    const int target = dragTargetAt (e.position.y, getHeight());
    if (target >= 0 && target != dragRow)
    {
        // The move starts from the order the processor holds now, and dragRow follows the entry to
        // its new row, so the next crossing moves it again from there.
        const auto order = moveEntry (currentOrder(), dragRow, target);
        processor.setFxOrder (order.data());
        dragRow = target;
        // Recorded here so the timer does not take the list's own change as an outside one; the
        // repaint below draws it.
        remember();
    }
    repaint();
}

void RackList::mouseUp (const juce::MouseEvent&)
{
    // The row drops back into its slot, which the processor's order already holds.
    dragRow = -1;
    repaint();
}
} // namespace ui
