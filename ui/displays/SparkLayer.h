#pragma once

#include "ui/displays/SparkSprite.h"
#include "ui/displays/VisualizerState.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

namespace ui
{
// The visualizer's sparks as one image per frame. Each spark is stamped from the sprite of its
// colour into a view-sized image at the physical pixel scale, blended the way the framework would
// blend the sprite itself, and the frame's sparks are then drawn with one image blend clipped to
// the blocks they touched. Drawing hundreds of sprites one by one cost a clip region and an edge
// table each, more than the pixels themselves. Blending the sparks among themselves first and then
// over the scene rounds differently from blending each over the scene: where many sparks overlap
// a channel may differ by a few levels.
class SparkLayer
{
public:
    static constexpr int numSprites = 4;
    // The image is cleared and drawn in blocks of this many physical pixels.
    static constexpr int blockWidth = 32, blockHeight = 16;

    // Stamps the particles for a view of width x height at a physical pixel scale, clearing what
    // the last render left. A render for the same particles, size and scale does nothing.
    // Particles of more colours than there are sprites are left for `drawUnstamped`.
    void render (const std::vector<VisualizerState::Particle>& particles, float width, float height, float scale);

    // Draws the last render into a view-sized context at the scale it was rendered at, then the
    // particles no sprite held, as plain ellipses.
    void draw (juce::Graphics& g) const;

    // The blocks the last render coloured, in view pixels (empty: nothing stamped).
    const juce::RectangleList<int>& getClip() const noexcept { return clip; }
    const juce::Image& getImage() const noexcept { return image; }

private:
    const SparkSprite* spriteFor (juce::Colour colour);
    void resize (int pixelsWide, int pixelsHigh, float newScale);
    void clearBlocks();
    void markBlocks (juce::Rectangle<int> area);
    void collectClip();

    std::array<SparkSprite, numSprites> sprites;
    juce::Image image;
    // One flag per block: coloured by the last render.
    std::vector<juce::uint8> used;
    int blocksWide = 0, blocksHigh = 0, pixelsWide = 0, pixelsHigh = 0;
    float scale = 0.0f, lastWidth = -1.0f, lastHeight = -1.0f;
    juce::RectangleList<int> clip;
    std::vector<VisualizerState::Particle> lastParticles, unstamped;
};
} // namespace ui
