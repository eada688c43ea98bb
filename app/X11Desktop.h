#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace app
{
// What the window manager is told about a window, and asked about the desktop, on X11. The one part
// of the app that reaches below the framework's public face; everything else goes through it.
//
// Relies on, as the framework stands in JUCE 7.0.5 (checked at compile time; on another version
// nothing is published and there is no work area but the displays'):
// - the framework's own X connection (juce::XWindowSystem::getDisplay) and its table of X functions
//   (juce::X11Symbols), both declared by the framework's headers when JUCE_GUI_BASICS_INCLUDE_XHEADERS
//   is set. The framework writes a window's size hints itself, position and size alone, which
//   replaces the whole property: whenever it moves or sizes the window (the component's moved or
//   resized follows), and once more, at the same bounds, when it paints the window for the first
//   time (before the window's paint). Hints written afterwards on the same connection reach the
//   server after the framework's, so they are the ones that hold;
// - a desktop window's peer handle being its X window id;
// - the framework leaving a display's user area equal to its whole area on Linux, which is why the
//   work area is read here.
namespace x11
{
struct SizeHints
{
    juce::Point<int> minimum, maximum;   // the whole window, frame included
    juce::Point<int> base;               // what the aspect ratio does not cover (the frame)
    juce::Point<int> aspect;             // width : height of the rest; {0, 0} for none
};

// Publishes the window's limits (WM_NORMAL_HINTS: minimum and maximum size, base size and aspect
// ratio, with its present position and size). Message thread; after every move or size change of
// the window and after its first paint, since the framework's own hints replace these.
void publishSizeHints (juce::ComponentPeer& peer, const SizeHints& hints);

// The desktop's work area (the window manager's _NET_WORKAREA: the screens less the panels), in the
// framework's logical coordinates; nothing when no window manager publishes one.
std::optional<juce::Rectangle<int>> desktopWorkArea();
} // namespace x11
} // namespace app
