/*
 * Turns the editor's constrainer limits into the window sizes the main window may take, with the
 * frame added around the editor. With a fixed aspect, the editor width is the one free value: each
 * request is reduced to a width, clamped between the minimum and the largest width the work area
 * allows, and the height is derived from it. Without an aspect, width and height are clamped on
 * their own. `fit` serves whole requests, `fitDrag` picks which edge to follow and anchors the
 * edges not dragged, and `keepInside` moves the result into the work area. `aspectRatio` gives the
 * whole-number ratio the X11 size hints take.
 */
#include "app/WindowLimits.h"

#include <cmath>
#include <cstdlib>

namespace app
{
WindowLimits::Editor WindowLimits::of (const juce::ComponentBoundsConstrainer& constrainer)
{
    Editor limits;
    // Zero or negative limits become 1, and a maximum below the minimum is raised to it, so the
    // later `jlimit` calls always get ordered bounds.
    limits.minWidth = juce::jmax (1, constrainer.getMinimumWidth());
    limits.minHeight = juce::jmax (1, constrainer.getMinimumHeight());
    limits.maxWidth = juce::jmax (limits.minWidth, constrainer.getMaximumWidth());
    limits.maxHeight = juce::jmax (limits.minHeight, constrainer.getMaximumHeight());
    // 0 here means the editor keeps no ratio; every aspect branch below tests for a value above 0.
    limits.aspect = constrainer.getFixedAspectRatio();
    return limits;
}

WindowLimits::WindowLimits (Editor e, juce::BorderSize<int> f) : editor (e), frame (f) {}

int WindowLimits::editorHeightFor (int editorWidth) const
{
    // Example with aspect 1200 / 840: a width of 1000 gives round (700.0) = 700. Without an
    // aspect, `minHeight` is returned; the aspect-free paths size the height themselves.
    return editor.aspect > 0.0 ? juce::roundToInt (editorWidth / editor.aspect) : editor.minHeight;
}

// The widest editor whose height (by the editor's rule) is at most `editorHeight`.
int WindowLimits::widthFittingHeight (int editorHeight) const
{
    // Starts at the largest width whose exact height could still round down to `editorHeight`,
    // then steps down past rounding. Example at 10:7 for a height of 600: floor (600.5 × 10 / 7) =
    // 857, and height (857) = 600, so 857 stays.
    int width = (int) std::floor ((editorHeight + 0.5) * editor.aspect);
    while (width > 1 && editorHeightFor (width) > editorHeight)
        --width;
    return width;
}

int WindowLimits::maxEditorWidth (juce::Rectangle<int> workArea) const
{
    // The result may fall below the minimum on a small screen; `clampWidth` raises it back.
    int width = editor.maxWidth;
    if (editor.aspect > 0.0)
        width = juce::jmin (width, widthFittingHeight (editor.maxHeight));
    if (! workArea.isEmpty())
    {
        width = juce::jmin (width, workArea.getWidth() - frame.getLeftAndRight());
        if (editor.aspect > 0.0)
            width = juce::jmin (width, widthFittingHeight (workArea.getHeight() - frame.getTopAndBottom()));
    }
    return width;
}

int WindowLimits::clampWidth (int editorWidth, juce::Rectangle<int> workArea) const
{
    // The minimum is the editor's own: the window may not make it smaller, however small the screen.
    int minWidth = editor.minWidth;
    // The width is raised until the rounded height also meets `minHeight`. Example at 10:7 with a
    // minimum of 100 x 80: height (100) = 70, so the loop climbs to 114 (79.8 rounds to 80).
    if (editor.aspect > 0.0)
        while (editorHeightFor (minWidth) < editor.minHeight)
            ++minWidth;
    // `jmax` is applied last, so the minimum wins over the work area's maximum.
    return juce::jmax (minWidth, juce::jmin (editorWidth, maxEditorWidth (workArea)));
}

juce::Rectangle<int> WindowLimits::windowFor (int editorWidth) const
{
    return { editorWidth + frame.getLeftAndRight(), editorHeightFor (editorWidth) + frame.getTopAndBottom() };
}

juce::Rectangle<int> WindowLimits::minimumWindow() const
{
    if (editor.aspect > 0.0)
        return windowFor (clampWidth (editor.minWidth, {}));
    return { editor.minWidth + frame.getLeftAndRight(), editor.minHeight + frame.getTopAndBottom() };
}

juce::Rectangle<int> WindowLimits::maximumWindow (juce::Rectangle<int> workArea) const
{
    if (editor.aspect > 0.0)
        return windowFor (clampWidth (maxEditorWidth (workArea), workArea));
    // Without an aspect, each dimension is capped by the editor maximum and the work area less the
    // frame, then floored at the editor minimum.
    const int w = workArea.isEmpty() ? editor.maxWidth : juce::jmin (editor.maxWidth, workArea.getWidth() - frame.getLeftAndRight());
    const int h = workArea.isEmpty() ? editor.maxHeight : juce::jmin (editor.maxHeight, workArea.getHeight() - frame.getTopAndBottom());
    return { juce::jmax (editor.minWidth, w) + frame.getLeftAndRight(), juce::jmax (editor.minHeight, h) + frame.getTopAndBottom() };
}

juce::Rectangle<int> WindowLimits::keepInside (juce::Rectangle<int> window, juce::Rectangle<int> area)
{
    if (area.isEmpty())
        return window;
    // A window larger than the area (a screen smaller than the editor's minimum) starts at its top
    // left, so that the title bar and the close button stay in reach.
    const int x = juce::jmax (area.getX(), juce::jmin (window.getX(), area.getRight() - window.getWidth()));
    const int y = juce::jmax (area.getY(), juce::jmin (window.getY(), area.getBottom() - window.getHeight()));
    return window.withPosition (x, y);
}

juce::Rectangle<int> WindowLimits::fit (juce::Rectangle<int> requested, juce::Rectangle<int> workArea, Follow follow) const
{
    // The frame is stripped so that the requested size is read as an editor size.
    const int wantWidth = requested.getWidth() - frame.getLeftAndRight();
    const int wantHeight = requested.getHeight() - frame.getTopAndBottom();
    juce::Rectangle<int> size;
    if (editor.aspect > 0.0)
    {
        int width = wantWidth;
        // `fitInside` takes the smaller of the requested width and the width whose height fits the
        // request. Example: an editor request of 1000 x 600 at 10:7 gives 857.
        if (follow == Follow::height)
            width = widthFittingHeight (wantHeight);
        else if (follow == Follow::fitInside)
            width = juce::jmin (wantWidth, widthFittingHeight (wantHeight));
        size = windowFor (clampWidth (width, workArea));
    }
    else
    {
        // Without an aspect, the window sizes are clamped directly, frame included.
        const auto largest = maximumWindow (workArea), smallest = minimumWindow();
        size = { juce::jlimit (smallest.getWidth(), largest.getWidth(), requested.getWidth()),
                 juce::jlimit (smallest.getHeight(), largest.getHeight(), requested.getHeight()) };
    }
    return keepInside (size.withPosition (requested.getPosition()), workArea);
}

juce::Rectangle<int> WindowLimits::fitDrag (juce::Rectangle<int> requested, juce::Rectangle<int> previous,
                                            juce::Rectangle<int> workArea, bool top, bool left, bool bottom, bool right) const
{
    // Corner drags follow the dimension that changed more relative to its previous size, compared
    // by cross-multiplying. Example: 1000 x 700 dragged to 1100 x 720 compares 100 × 700 with 20 ×
    // 1000, so it follows width. With no usable previous size the drag falls back to `fitInside`.
    auto follow = Follow::fitInside;
    if ((top || bottom) && ! (left || right))
        follow = Follow::height;
    else if ((left || right) && ! (top || bottom))
        follow = Follow::width;
    else if (previous.getWidth() > 0 && previous.getHeight() > 0)
        follow = std::abs (requested.getWidth() - previous.getWidth()) * previous.getHeight()
                         >= std::abs (requested.getHeight() - previous.getHeight()) * previous.getWidth()
                     ? Follow::width
                     : Follow::height;

    // The dragged edges may reach the work area's edges; the others stay where they are (an edge
    // not dragged on either side is the left or top one: the size grows to the right and down).
    auto room = workArea;
    if (! room.isEmpty())
    {
        // When `high` is below `low`, the high bound is lifted to `low`, so `jlimit` never sees
        // reversed bounds.
        const auto within = [] (int value, int low, int high) { return juce::jlimit (low, juce::jmax (low, high), value); };
        // When only the left edge is dragged, the room ends at the previous right edge; otherwise
        // it starts at the previous left edge. The same holds vertically below.
        if (left && ! right)
            room = room.withRight (within (previous.getRight(), room.getX(), room.getRight()));
        else
            room = room.withLeft (within (previous.getX(), room.getX(), room.getRight()));
        if (top && ! bottom)
            room = room.withBottom (within (previous.getBottom(), room.getY(), room.getBottom()));
        else
            room = room.withTop (within (previous.getY(), room.getY(), room.getBottom()));
        // No room left at all (an edge already at the screen's edge): the smallest window.
        room.setSize (juce::jmax (1, room.getWidth()), juce::jmax (1, room.getHeight()));
    }

    // The request is placed at the room's origin, so `keepInside` leaves the size alone and only
    // the room caps it. The position is then replaced by the anchored one.
    auto size = fit (requested.withPosition (room.getPosition()), room, follow);
    auto window = size.withPosition (previous.getPosition());
    // A dragged left or top edge keeps the opposite edge fixed, so the window grows or shrinks
    // toward the dragged side.
    if (left && ! right)
        window.setX (previous.getRight() - window.getWidth());
    if (top && ! bottom)
        window.setY (previous.getBottom() - window.getHeight());
    return window;
}

juce::Point<int> WindowLimits::aspectRatio() const
{
    if (editor.aspect <= 0.0)
        return {};
    // The smallest denominator that gives the ratio to within a part in a million.
    for (int below = 1; below <= 10000; ++below)
    {
        // Example: for 1200 / 840 = 1.428571…, `below` = 7 gives 10.000000, so the result is {10,
        // 7}.
        const double above = editor.aspect * below;
        if (std::abs (above - std::round (above)) < 1.0e-6 * below)
            return { (int) std::round (above), below };
    }
    // When no denominator up to 10000 matches, the ratio is rounded over 10000.
    return { juce::roundToInt (editor.aspect * 10000.0), 10000 };
}
} // namespace app
