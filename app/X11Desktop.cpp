// The framework declares its X connection and its table of X functions only to those who ask, before
// its headers are first read (so this file goes without the precompiled header).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "app/X11Desktop.h"

#if JUCE_LINUX && JUCE_MAJOR_VERSION == 7 && JUCE_MINOR_VERSION == 0
 // The framework's X internals are used only on Linux with JUCE 7.0; on any other build both
 // functions below do nothing.
 #define ORBLITH_X11_DESKTOP 1
#else
 #define ORBLITH_X11_DESKTOP 0
 #if JUCE_LINUX
  #warning "The window's size hints and work area were checked against JUCE 7.0 only: the window publishes no limits until app/X11Desktop.cpp is checked against this version"
 #endif
#endif

namespace app::x11
{
#if ORBLITH_X11_DESKTOP
namespace
{
::Display* frameworkDisplay()
{
    // Looks up the existing window system without creating one; the result is null when there is
    // none or X11 is unavailable.
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    return system != nullptr && system->isX11Available() ? system->getDisplay() : nullptr;
}
} // namespace

void publishSizeHints (juce::ComponentPeer& peer, const SizeHints& wanted)
{
    auto* display = frameworkDisplay();
    // The peer handle is taken as the X window id; a zero id or a missing display publishes
    // nothing.
    const auto window = (::Window) reinterpret_cast<juce::pointer_sized_uint> (peer.getNativeHandle());
    if (display == nullptr || window == 0)
        return;

    // The hints are in the server's pixels, the window's sizes in the framework's logical ones.
    const double scale = peer.getPlatformScaleFactor();
    // Sizes are converted to server pixels and kept at least 1, so a zero limit never reaches the
    // hints.
    const auto physical = [scale] (int logical) { return juce::jmax (1, juce::roundToInt (logical * scale)); };
    const auto bounds = peer.getBounds();

    auto* x = juce::X11Symbols::getInstance();
    // The framework's X lock is held across every X call on its connection.
    juce::XWindowSystemUtilities::ScopedXLock lock;
    if (auto* hints = x->xAllocSizeHints())
    {
        // The present position and size are written with the limits because the property is
        // replaced as a whole.
        hints->flags = USPosition | USSize | PMinSize | PMaxSize | PBaseSize;
        hints->x = physical (bounds.getX());
        hints->y = physical (bounds.getY());
        hints->width = physical (bounds.getWidth());
        hints->height = physical (bounds.getHeight());
        hints->min_width = physical (wanted.minimum.x);
        hints->min_height = physical (wanted.minimum.y);
        hints->max_width = physical (wanted.maximum.x);
        hints->max_height = physical (wanted.maximum.y);
        hints->base_width = physical (wanted.base.x);
        hints->base_height = physical (wanted.base.y);
        if (wanted.aspect.x > 0 && wanted.aspect.y > 0)
        {
            // Equal minimum and maximum aspect fix the ratio to one value.
            hints->flags |= PAspect;
            hints->min_aspect.x = hints->max_aspect.x = wanted.aspect.x;
            hints->min_aspect.y = hints->max_aspect.y = wanted.aspect.y;
        }
        x->xSetWMNormalHints (display, window, hints);
        x->xFree (hints);
        // The flush sends the request at once, after any hints the framework has already queued on
        // this connection.
        x->xFlush (display);
    }
}

std::optional<juce::Rectangle<int>> desktopWorkArea()
{
    auto* display = frameworkDisplay();
    if (display == nullptr)
        return {};

    auto* x = juce::X11Symbols::getInstance();
    juce::XWindowSystemUtilities::ScopedXLock lock;
    // With `only_if_exists` set, the atom is `None` when nothing on the server has created it, so
    // there is no work area.
    const auto property = x->xInternAtom (display, "_NET_WORKAREA", True);
    if (property == None)
        return {};

    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    const auto root = x->xRootWindow (display, x->xDefaultScreen (display));
    // Reads four 32-bit values from the root window's property: x, y, width and height of the
    // first desktop.
    const bool read = x->xGetWindowProperty (display, root, property, 0, 4, False, XA_CARDINAL, &type, &format,
                                             &count, &remaining, &data) == Success;
    std::optional<juce::Rectangle<int>> area;
    // Any mismatch in type, format or count leaves the result empty.
    if (read && data != nullptr && type == XA_CARDINAL && format == 32 && count == 4)
    {
        // Format 32 comes as longs, whatever their size.
        const auto* values = reinterpret_cast<const long*> (data);
        const juce::Rectangle<int> physical ((int) values[0], (int) values[1], (int) values[2], (int) values[3]);
        if (! physical.isEmpty())
            area = juce::Desktop::getInstance().getDisplays().physicalToLogical (physical);
    }
    // The buffer is freed whether or not the checks above passed.
    if (data != nullptr)
        x->xFree (data);
    return area;
}
#else
// These versions publish nothing and report no work area.
void publishSizeHints (juce::ComponentPeer&, const SizeHints&) {}
std::optional<juce::Rectangle<int>> desktopWorkArea() { return {}; }
#endif
} // namespace app::x11
