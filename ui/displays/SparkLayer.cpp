/*
 * Stamps each frame's sparks into one ARGB image at the physical pixel scale and draws that image
 * clipped to the blocks they touched. `render` rebuilds the image and block flags when the pixel
 * size or scale changes, and returns early when particles, size and scale all repeat. Otherwise it
 * zeroes only the blocks the last render flagged, then blends each stamp and flags its blocks.
 * `collectClip` turns the flags into view-pixel runs for `draw`. Particles `spriteFor` cannot
 * place are kept in `unstamped` and drawn afterwards as ellipses.
 */
#include "ui/displays/SparkLayer.h"

#include "ui/kit/Palette.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ui
{
namespace
{
// Exact equality on every field, so any change of position, size, fade or colour forces a new
// render.
bool sameParticle (const VisualizerState::Particle& a, const VisualizerState::Particle& b) noexcept
{
    return a.x == b.x && a.y == b.y && a.size == b.size && a.life == b.life && a.colour == b.colour;
}
} // namespace

const SparkSprite* SparkLayer::spriteFor (juce::Colour colour)
{
    // Only the first stale sprite met is rebuilt, so sprites at the current scale always form the
    // front of the array. When every sprite holds the current scale but another colour, the null
    // result sends the particle to `unstamped`.
    for (auto& s : sprites)
    {
        if (s.getScale() == scale && s.getColour() == colour)
            return &s;
        // Sprites of another scale are free: the first one met takes the colour.
        if (s.getScale() != scale)
        {
            s = SparkSprite (colour, scale);
            return &s;
        }
    }
    return nullptr;
}

void SparkLayer::resize (int wide, int high, float newScale)
{
    pixelsWide = wide;
    pixelsHigh = high;
    scale = newScale;
    image = juce::Image (juce::Image::ARGB, wide, high, true);
    // Ceiling division: 100 pixels makes (100 + 31) / 32 = 4 blocks, the last covering only 4
    // columns.
    blocksWide = (wide + blockWidth - 1) / blockWidth;
    blocksHigh = (high + blockHeight - 1) / blockHeight;
    used.assign ((size_t) blocksWide * (size_t) blocksHigh, 0);
    clip.clear();
    clip.ensureStorageAllocated (blocksHigh * 4);
    lastParticles.clear();
    lastParticles.reserve (VisualizerState::maxParticles);
    unstamped.clear();
    unstamped.reserve (VisualizerState::maxParticles);
}

void SparkLayer::clearBlocks()
{
    if (image.isNull())
        return;
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    for (int by = 0; by < blocksHigh; ++by)
        for (int bx = 0; bx < blocksWide; ++bx)
        {
            auto& flag = used[(size_t) (by * blocksWide + bx)];
            if (flag == 0)
                continue;
            flag = 0;
            // Blocks on the right and bottom edges can hang past the image; the intersection keeps
            // the memset inside it.
            const auto block = juce::Rectangle<int> (bx * blockWidth, by * blockHeight, blockWidth, blockHeight)
                                   .getIntersection ({ pixelsWide, pixelsHigh });
            for (int y = block.getY(); y < block.getBottom(); ++y)
                std::memset (pixels.getPixelPointer (block.getX(), y), 0, (size_t) (block.getWidth() * pixels.pixelStride));
        }
    clip.clear();
}

void SparkLayer::markBlocks (juce::Rectangle<int> area)
{
    // The last pixel, not the right edge, picks the last block: x 30 wide 4 ends at 34 and marks
    // blocks 0 and 1, while x 0 wide 32 marks block 0 alone. `area` must lie inside the image, as
    // `render` ensures.
    const int bx0 = area.getX() / blockWidth, bx1 = (area.getRight() - 1) / blockWidth;
    const int by0 = area.getY() / blockHeight, by1 = (area.getBottom() - 1) / blockHeight;
    for (int by = by0; by <= by1; ++by)
        std::fill_n (used.begin() + by * blocksWide + bx0, bx1 - bx0 + 1, (juce::uint8) 1);
}

void SparkLayer::collectClip()
{
    // Runs of coloured blocks along each row of blocks, in view pixels.
    const auto toView = juce::AffineTransform::scale (1.0f / scale);
    for (int by = 0; by < blocksHigh; ++by)
        for (int bx = 0; bx < blocksWide;)
        {
            if (used[(size_t) (by * blocksWide + bx)] == 0)
            {
                ++bx;
                continue;
            }
            const int start = bx;
            while (bx < blocksWide && used[(size_t) (by * blocksWide + bx)] != 0)
                ++bx;
            const auto run = juce::Rectangle<int> (start * blockWidth, by * blockHeight, (bx - start) * blockWidth, blockHeight)
                                 .getIntersection ({ pixelsWide, pixelsHigh });
            // Rounded outwards: at scale 1.5 a run of 32 pixels becomes 21.33 view pixels and
            // clips as 22, so no stamped pixel is cut off.
            clip.add (run.toFloat().transformedBy (toView).getSmallestIntegerContainer());
        }
}

void SparkLayer::render (const std::vector<VisualizerState::Particle>& particles, float width, float height, float newScale)
{
    // A zero, negative, NaN or overflowing size or scale drops the last blocks, clip and unstamped
    // sparks, so `draw` shows nothing.
    if (! (newScale > 0.0f) || ! (width > 0.0f) || ! (height > 0.0f) || ! std::isfinite (width * height * newScale))
    {
        clearBlocks();
        lastParticles.clear();
        unstamped.clear();
        return;
    }
    const int wide = std::max (1, (int) std::ceil (width * newScale)), high = std::max (1, (int) std::ceil (height * newScale));
    // A new pixel size or scale always re-renders into a fresh image. Width and height are
    // compared as given, so 100.2 and 100.4 at scale 1, both 101 pixels, still re-render.
    if (wide != pixelsWide || high != pixelsHigh || newScale != scale)
        resize (wide, high, newScale);
    else if (width == lastWidth && height == lastHeight
             && std::equal (particles.begin(), particles.end(), lastParticles.begin(), lastParticles.end(), sameParticle))
        return;

    clearBlocks();
    lastParticles.assign (particles.begin(), particles.end());
    lastWidth = width;
    lastHeight = height;
    unstamped.clear();

    const juce::Rectangle<int> bounds { pixelsWide, pixelsHigh };
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    for (const auto& p : particles)
    {
        const auto* sprite = spriteFor (p.colour);
        if (sprite == nullptr)
        {
            unstamped.push_back (p);
            continue;
        }
        const auto stamp = sprite->stampFor ({ p.x, p.y }, p.size, p.life);
        if (stamp.image == nullptr)
            continue;
        const auto area = juce::Rectangle<int> (stamp.topLeft.x, stamp.topLeft.y, stamp.image->getWidth(), stamp.image->getHeight())
                              .getIntersection (bounds);
        if (area.isEmpty())
            continue;
        markBlocks (area);
        // As the framework blends an image at an opacity: the alpha byte plus one scales the
        // source, and at full opacity the source is blended as it is.
        const auto extraAlpha = (juce::uint32) stamp.alpha + 1;
        const juce::Image::BitmapData source (*stamp.image, juce::Image::BitmapData::readOnly);
        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            // `src` starts at the sprite column and row where the clipped area begins: a sprite at
            // x -5 clipped to x 0 is read from its sixth column.
            auto* dest = reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (area.getX(), y));
            const auto* src = reinterpret_cast<const juce::PixelARGB*> (
                source.getPixelPointer (area.getX() - stamp.topLeft.x, y - stamp.topLeft.y));
            // Alpha 253 and above counts as opaque: 252 scales by 253, while 253 blends unscaled.
            if (extraAlpha < 0xfe)
                for (int x = 0; x < area.getWidth(); ++x)
                    dest[x].blend (src[x], extraAlpha);
            else
                for (int x = 0; x < area.getWidth(); ++x)
                    dest[x].blend (src[x]);
        }
    }
    collectClip();
}

void SparkLayer::draw (juce::Graphics& g) const
{
    if (! clip.isEmpty() && image.isValid())
    {
        const juce::Graphics::ScopedSaveState saved (g);
        if (g.reduceClipRegion (clip))
        {
            // An image is blended at the alpha of the colour last set; 1 keeps earlier painting
            // from fading the sparks.
            g.setOpacity (1.0f);
            g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / scale));
        }
    }
    if (unstamped.empty())
        return;
    // More colours than sprites: drawn as they were before there were sprites.
    const juce::Graphics::ScopedSaveState saved (g);
    for (const auto& p : unstamped)
    {
        g.setColour (alpha (p.colour, 0.18f * p.life));
        g.fillEllipse (p.x - 2.0f * p.size, p.y - 2.0f * p.size, 4.0f * p.size, 4.0f * p.size);
        g.setColour (alpha (p.colour.brighter (0.6f), 0.9f * p.life));
        g.fillEllipse (p.x - 0.5f * p.size, p.y - 0.5f * p.size, p.size, p.size);
    }
}
} // namespace ui
