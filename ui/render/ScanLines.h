#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ui
{
// The faint dark lines over the whole editor: translucent black over one view row in every
// `spacing`, from row 0 of the main view on.
struct ScanLines
{
    static constexpr int spacing = 3;
    static constexpr int alpha = 0x21;

    // Draws them wherever the clip of `g` (in the main view's coordinates) lets paint through.
    static void draw (juce::Graphics& g);
};
} // namespace ui
