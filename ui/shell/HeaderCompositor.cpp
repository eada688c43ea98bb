#include "ui/shell/HeaderCompositor.h"

#include "ui/controls/ModDragOverlay.h"
#include "ui/render/ScanLines.h"
#include "ui/render/Shortcuts.h"
#include "ui/shell/Header.h"

#include <cmath>

namespace ui
{
HeaderCompositor::HeaderCompositor (Header& h, std::vector<juce::Component*> controls, ModDragOverlay& drag)
    : header (h), dragOverlay (drag)
{
    entries.reserve (controls.size());
    for (auto* control : controls)
    {
        auto* image = new OverlayImage (*control);
        control->setCachedComponentImage (image);
        entries.push_back ({ control, image, false });
    }
    header.setCompositor (this);
}

HeaderCompositor::~HeaderCompositor()
{
    header.setCompositor (nullptr);
    for (auto& entry : entries)
        if (auto* control = entry.control.getComponent(); control != nullptr && control->getCachedComponentImage() == entry.image)
            control->setCachedComponentImage (nullptr);
}

OverlayImage* HeaderCompositor::getOverlayImage (int index) const noexcept
{
    if (index < 0 || index >= (int) entries.size())
        return nullptr;
    const auto& entry = entries[(size_t) index];
    auto* control = entry.control.getComponent();
    return control != nullptr && control->getCachedComponentImage() == entry.image ? entry.image : nullptr;
}

bool HeaderCompositor::isBlended (int index) const noexcept
{
    return index >= 0 && index < (int) entries.size() && entries[(size_t) index].blended;
}

bool HeaderCompositor::composeOver (juce::Graphics& g, float scale, bool marksMoving, std::vector<LayerStack::Placed>& layers)
{
    // A new pass: nothing of it drawn yet.
    scanLinesInHeader = false;
    const bool plain = plainDrawing();
    bool paintedOver = plain || marksMoving || dragOverlay.isDragging();
    for (size_t i = 0; i < entries.size(); ++i)
    {
        auto& entry = entries[i];
        entry.blended = false;
        auto* control = entry.control.getComponent();
        // The control owns the image: once it holds another (or is gone), this one may be freed.
        const bool owned = control != nullptr && control->getCachedComponentImage() == entry.image;
        if (owned)
            entry.image->setDrawnElsewhere (false);
        if (control == nullptr || ! control->isVisible())
            continue;
        const auto bounds = control->getBounds() - header.getPosition();
        if (! control->isTransformed() && ! g.clipRegionIntersects (bounds))
            continue;   // not in this pass
        // Blended only while it lies over the header's image, whole, opaque to its own alpha and at
        // whole physical pixels, and keeps this object's image; else it draws itself over it.
        const auto topLeft = bounds.getPosition().toFloat() * scale;
        if (plain || marksMoving || ! owned || control->isTransformed()
            || control->isOpaque() || control->getAlpha() < 1.0f || ! header.getLocalBounds().contains (bounds)
            || topLeft.x != std::floor (topLeft.x) || topLeft.y != std::floor (topLeft.y))
        {
            paintedOver = true;
            continue;
        }
        layers.push_back ({ &entry.image->layerAt (scale), topLeft.toInt() });
        entry.image->setDrawnElsewhere (true);
        entry.blended = true;
    }

    // The scan lines go over everything: shaded in only when nothing paints over the header after
    // it, at whole physical pixels.
    const int pixelScale = (int) scale;
    scanLinesInHeader = ! paintedOver && pixelScale >= 1 && (float) pixelScale == scale;
    scanLinePasses += scanLinesInHeader ? 1 : 0;
    return scanLinesInHeader;
}

void HeaderCompositor::paintScanLines (juce::Graphics& g)
{
    {
        juce::Graphics::ScopedSaveState saved (g);
        if (scanLinesInHeader)
            g.excludeClipRegion (header.getBounds());
        ScanLines::draw (g);
    }
    // The pass ends here.
    scanLinesInHeader = false;
    for (auto& entry : entries)
        entry.blended = false;
}
} // namespace ui
