#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace app
{
// The sizes the main window may take: the editor's own limits (minimum, maximum and the aspect
// ratio it keeps) seen through the window's frame (title bar and borders), and never more than the
// work area of the screen the window is on. The editor's height always follows from its width by
// the editor's own rule, so every window size allowed here is one the editor takes as it is.
class WindowLimits
{
public:
    struct Editor
    {
        int minWidth = 1, minHeight = 1, maxWidth = 1 << 15, maxHeight = 1 << 15;
        double aspect = 0.0;   // width / height; 0 when the editor keeps none
    };

    // The limits of the editor's constrainer (a resizable editor keeps its own).
    static Editor of (const juce::ComponentBoundsConstrainer&);

    WindowLimits (Editor editor, juce::BorderSize<int> frame);

    // The editor's height for a width, as the editor itself derives it.
    int editorHeightFor (int editorWidth) const;

    // The smallest window, and the largest one that fits the work area (never below the smallest:
    // on a screen too small for the editor the minimum wins).
    juce::Rectangle<int> minimumWindow() const;
    juce::Rectangle<int> maximumWindow (juce::Rectangle<int> workArea) const;

    // How the size of a request is read: the largest allowed window inside it (a window placed by
    // the window manager or a tiling request), or the size that follows the edge being dragged.
    enum class Follow { fitInside, width, height };

    // The allowed window nearest to `requested`: its size as `follow` says, kept between the
    // minimum and the work area's maximum; placed where requested, then moved into the work area.
    // An empty work area limits nothing.
    juce::Rectangle<int> fit (juce::Rectangle<int> requested, juce::Rectangle<int> workArea,
                              Follow follow = Follow::fitInside) const;

    // The same for an edge or corner being dragged: the edges not being dragged stay where they
    // were in `previous`.
    juce::Rectangle<int> fitDrag (juce::Rectangle<int> requested, juce::Rectangle<int> previous,
                                  juce::Rectangle<int> workArea, bool top, bool left, bool bottom, bool right) const;

    // The editor's aspect ratio as a ratio of two small whole numbers (10:7 for 1200 x 840), for
    // window managers that take it so; {0, 0} when the editor keeps none.
    juce::Point<int> aspectRatio() const;

    const juce::BorderSize<int>& getFrame() const noexcept { return frame; }

private:
    int widthFittingHeight (int editorHeight) const;
    int clampWidth (int editorWidth, juce::Rectangle<int> workArea) const;
    int maxEditorWidth (juce::Rectangle<int> workArea) const;
    juce::Rectangle<int> windowFor (int editorWidth) const;
    static juce::Rectangle<int> keepInside (juce::Rectangle<int> window, juce::Rectangle<int> area);

    Editor editor;
    juce::BorderSize<int> frame;
};
} // namespace app
