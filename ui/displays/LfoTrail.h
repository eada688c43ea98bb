#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ui
{
// The fading trail behind the LFO editor's playhead, drawn with the editor's kept surface under
// it. Every row of the trail is the same, so where the surface is opaque and the scale whole the
// framework fills one row and ImageBlend lays it down the surface's rows in a strip, which is
// then blitted: the framework's gradient fill over the whole box costs two to three times as much.
// Elsewhere, and with plain drawing, the framework fills the trail over the blitted surface.
class LfoTrail
{
public:
    // Puts `under` (the surface at `scale` physical pixels per view pixel; may be null) down with
    // the trail, the rectangle `trail` (empty for none) filled with `gradient`, over it.
    void draw (juce::Graphics& g, const juce::Image& under, float scale, juce::Rectangle<float> trail,
               const juce::ColourGradient& gradient);

private:
    // Puts the surface's rows under the trail, with the trail blended in, into `strip` (its pixel
    // (0, 0) at the trail's box rounded out to whole view pixels). False where the surface is not
    // opaque or the scale not whole.
    bool compose (const juce::Image& under, const juce::ColourGradient& gradient, float scale, juce::Rectangle<float> trail);

    // One row of the trail as the framework fills it, and the strip it is laid down in.
    juce::Image row, strip;
};
} // namespace ui
