/*
 * Fills the clip's rows that fall on multiples of spacing with translucent black.
 */
#include "ui/render/ScanLines.h"

namespace ui
{
void ScanLines::draw (juce::Graphics& g)
{
    const auto clip = g.getClipBounds();
    g.setColour (juce::Colour ((juce::uint8) 0, (juce::uint8) 0, (juce::uint8) 0, (juce::uint8) alpha));
    const int top = clip.getY();
    // Rounds the clip top down to a multiple: top 4 starts at 3, top -1 at -3.
    for (int y = top - ((top % spacing) + spacing) % spacing; y < clip.getBottom(); y += spacing)
        g.fillRect (clip.getX(), y, clip.getWidth(), 1);
}
} // namespace ui
