#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ui
{
// A picture's alpha channel fitted (centred, aspect kept) into a box and resampled once onto the
// physical pixel grid by area averaging, so it can be drawn as a mask many times a second by a
// plain blit. Drawn at the same scale it covers the same pixels as fitting the whole picture on
// every paint would, and a thin stroke stays smooth instead of breaking up.
class SignatureMask
{
public:
    SignatureMask() = default;
    SignatureMask (const juce::Image& picture, juce::Rectangle<int> box, float physicalScale);

    bool isValid() const noexcept { return mask.isValid(); }
    float getScale() const noexcept { return scale; }

    // Fills the mask with the current colour or gradient, moved right by `offsetX` view pixels.
    void fill (juce::Graphics& g, float offsetX = 0.0f) const;

    // The picture's place inside the box, in view pixels.
    static juce::Rectangle<float> placeIn (const juce::Image& picture, juce::Rectangle<int> box);

    const juce::Image& getImage() const noexcept { return mask; }
    juce::Point<int> getOrigin() const noexcept { return origin; }

private:
    juce::Image mask;            // one channel, physical pixels
    juce::Point<int> origin;     // its top-left, in physical pixels
    float scale = 0.0f;
};
} // namespace ui
