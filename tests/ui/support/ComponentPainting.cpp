/*
 * Renders a component offscreen at a scale, which is applied as a transform so the component
 * paints in its own coordinates.
 */
#include "tests/ui/support/ComponentPainting.h"

#include "ui/look/Palette.h"

#include <cmath>

namespace uitest
{
juce::Image paintComponent (juce::Component& component, float scale, bool overBackground)
{
    // Rounded up: width 1001 at 1.5 gives 1502; jmax keeps a zero-sized component at 1 pixel.
    const int width = juce::jmax (1, (int) std::ceil ((float) component.getWidth() * scale));
    const int height = juce::jmax (1, (int) std::ceil ((float) component.getHeight() * scale));
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    if (overBackground)
        g.fillAll (ui::Palette::background);
    g.addTransform (juce::AffineTransform::scale (scale));
    component.paintEntireComponent (g, false);
    return image;
}
} // namespace uitest
