#pragma once

#include "ui/render/LayerStack.h"
#include "ui/render/OverlayImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace ui
{
class Header;
class ModDragOverlay;

// How the header and everything that paints over it reach the screen, owned by the main view,
// which names the controls over the header. Each of them keeps an image of itself (OverlayImage)
// that the header blends into its flattened image over its glows, one pass for all, so a tick of
// the glows draws none of them again. The only other thing that paints over the header is the
// drag overlay, while a drag runs. In a pass where nothing paints over the header after it, the
// header shades the scan lines into its own image too, and the view leaves them out there.
//
// A paint pass of the view (one region of it) paints the header first, then the controls over
// it, then the view's scan lines: the header's paint starts what this object knows of the pass
// (which controls it blended, whether the header has the scan lines), the scan lines end it.
class HeaderCompositor
{
public:
    // `controls` lie over the header, later in the stacking than it, none over another; each
    // takes an OverlayImage as its cached image for as long as this object lives.
    HeaderCompositor (Header& header, std::vector<juce::Component*> controls, ModDragOverlay& dragOverlay);
    ~HeaderCompositor();

    // From the header's paint into `g` (its own coordinates) at a physical pixel scale, with
    // `marksMoving` while a glitch moves the marks over its image: puts the layers of the
    // controls it blends in this pass into `layers` (the others draw themselves) and returns true
    // when the header is to shade the scan lines into its image. With plain drawing
    // (Shortcuts.h) it blends nothing and leaves the scan lines to the view.
    bool composeOver (juce::Graphics& g, float scale, bool marksMoving, std::vector<LayerStack::Placed>& layers);
    // From the view's paintOverChildren (the view's coordinates), the end of the pass: draws the
    // scan lines wherever the header did not.
    void paintScanLines (juce::Graphics& g);

    // The image control `index` (in the order given) keeps; null once it keeps another.
    OverlayImage* getOverlayImage (int index) const noexcept;
    // Whether control `index` went into the header's image in the pass now painting.
    bool isBlended (int index) const noexcept;
    // Whether the header has the scan lines in the pass now painting.
    bool headerHasScanLines() const noexcept { return scanLinesInHeader; }
    // How many passes the header shaded the scan lines into its image.
    int getScanLinePasses() const noexcept { return scanLinePasses; }

private:
    struct Entry
    {
        juce::Component::SafePointer<juce::Component> control;
        OverlayImage* image;   // owned by the control
        bool blended = false;  // in the pass now painting
    };

    Header& header;
    ModDragOverlay& dragOverlay;
    std::vector<Entry> entries;
    bool scanLinesInHeader = false;
    int scanLinePasses = 0;

    JUCE_DECLARE_NON_COPYABLE (HeaderCompositor)
};
} // namespace ui
