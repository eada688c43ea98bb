#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace ui
{
// One spark of the visualizer, a faint halo four times as wide as its bright core, rendered once
// for a colour and a pixel scale at each quarter pixel of core size, then stamped at any centre
// and fade. A stamp is one small image blend at whole physical pixels, where two filled ellipses
// each build an edge table (and a scaled image would build one too), which with hundreds of
// sparks on show was a fifth of a playing frame. The centre snaps to the nearest physical pixel
// and the size to the nearest quarter pixel.
class SparkSprite
{
public:
    SparkSprite() = default;
    SparkSprite (juce::Colour colour, float physicalScale);

    juce::Colour getColour() const noexcept { return colour; }
    float getScale() const noexcept { return scale; }

    // Draws a spark of `size` (the core's width in view pixels) centred at `centre`, its alphas
    // scaled by `life`.
    void draw (juce::Graphics& g, juce::Point<float> centre, float size, float life) const;

    // What a draw blends: the sprite, its top-left corner in physical pixels and the opacity as
    // the framework takes it (0 to 255). No image when the spark draws nothing.
    struct Stamp
    {
        const juce::Image* image = nullptr;
        juce::Point<int> topLeft;
        int alpha = 0;
        int size = 0;   // which of the sprites
    };
    Stamp stampFor (juce::Point<float> centre, float size, float life) const noexcept;

    // Blends the spark into the view's pixels (RGB or ARGB, at this sprite's physical scale),
    // within `area` of them, as a draw into a context on those pixels would (ImageBlend): within a
    // level of the same pixels, without the framework's clip region and edge table for each
    // spark, which with hundreds of sparks costs about twice as much.
    void stamp (const juce::Image::BitmapData& pixels, juce::Rectangle<int> area, juce::Point<float> centre, float size, float life) const;

    // The core sizes drawn: smallestCore and up by sizeStep, numSizes of them.
    static constexpr float smallestCore = 1.5f, sizeStep = 0.25f;
    static constexpr int numSizes = 9;

private:
    juce::Image sprites[numSizes];
    // For each sprite, each row's columns that hold any colour: blending a clear pixel changes
    // nothing, and the halo's disc leaves the corners of its square clear.
    std::vector<juce::Range<int>> rowSpans[numSizes];
    juce::Colour colour;
    float scale = 0.0f;
};
} // namespace ui
