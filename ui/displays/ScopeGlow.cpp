#include "ui/displays/ScopeGlow.h"

#include "ui/look/Palette.h"
#include "ui/render/ImageBlend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ui
{
const juce::Colour ScopeGlow::red { 0xFFFF3355 }, ScopeGlow::blue { 0xFF3366FF };

namespace
{
// Steps of the layer tables per physical pixel of distance.
constexpr float tableSteps = 16.0f;
// The copies' opacity, and each cyan stroke's opacity at an intensity: scale and offset.
constexpr float copyAlpha = 0.45f;
constexpr float haloAlphaScales[4] = { 0.06f, 0.14f, 0.32f, 0.9f };
constexpr float haloAlphaOffsets[4] = { 0.0f, 0.0f, 0.0f, 0.1f };
constexpr float coreAlphaScale = 0.35f;

// The share of a pixel covered by a band of half-width `halfWidth` whose middle lies `d` away
// from the pixel's centre (physical pixels), as the edge of a stroke covers it.
float coverage (float d, float halfWidth) noexcept
{
    return std::max (0.0f, std::min (d + halfWidth, 0.5f) - std::max (d - halfWidth, -0.5f));
}

float limited (float v) noexcept { return std::clamp (v, 0.0f, 1.0f); }

// A share 0..1 as one of a pixel's 256 levels.
juce::uint8 level (float v) noexcept { return (juce::uint8) (limited (v) * 255.0f + 0.5f); }

float loudness (float energy) noexcept { return std::isfinite (energy) ? limited (energy) : 0.0f; }

// A float pixel position as an index within lo..hi, whatever its size.
int toIndex (float v, int lo, int hi) noexcept
{
    return (int) std::clamp (v, (float) lo, (float) hi);
}

bool finite (juce::Point<float> p) noexcept { return std::isfinite (p.x) && std::isfinite (p.y); }
} // namespace

void ScopeGlow::resize (int wide, int high, float newScale)
{
    pixelsWide = wide;
    pixelsHigh = high;
    scale = newScale;
    image = juce::Image (juce::Image::ARGB, wide, high, true);
    distance.assign ((size_t) wide * (size_t) high, 0.0f);
    // The widest halo's edge, half a pixel of smoothing and a pixel to spare.
    reach = haloHalfWidths[0] * scale + 1.5f;
    const auto steps = (size_t) std::ceil (reach * tableSteps) + 2;
    glowLayer.assign (4 * steps, 0.0f);
    copyLayer.assign (steps, 0.0f);
    glowPixels.assign (steps, juce::PixelARGB (0, 0, 0, 0));
    const auto numTiles = (size_t) (wide + tileWidth - 1) / tileWidth;
    tileRows.assign (numTiles, {});
    tiles.clear();
    tiles.reserve (numTiles);
    area = {};
    lastPoints.clear();
    lastEnergy = -1.0f;
}

void ScopeGlow::clearArea()
{
    for (const auto& tile : tiles)
    {
        const juce::Image::BitmapData pixels (image, tile.getX(), tile.getY(), tile.getWidth(), tile.getHeight(),
                                              juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < tile.getHeight(); ++y)
            std::memset (pixels.getLinePointer (y), 0, (size_t) (tile.getWidth() * pixels.pixelStride));
    }
    tiles.clear();
    area = {};
}

bool ScopeGlow::findTiles (const juce::Point<float>* points, int count, float energy)
{
    // A tile reaches as far up and down as the segments within reach of its columns, the copies'
    // shift included.
    std::fill (tileRows.begin(), tileRows.end(), juce::Range<float>());
    const float across = reach + split (loudness (energy)) * scale + 1.0f;
    const int lastTile = (int) tileRows.size() - 1;
    bool any = false;
    for (int k = 1; k < count; ++k)
    {
        if (! finite (points[k - 1]) || ! finite (points[k]))
            continue;
        const auto a = points[k - 1] * scale, b = points[k] * scale;
        const int t0 = toIndex (std::floor ((std::min (a.x, b.x) - across) / (float) tileWidth), 0, lastTile);
        const int t1 = toIndex (std::floor ((std::max (a.x, b.x) + across) / (float) tileWidth), 0, lastTile);
        const juce::Range<float> rows { std::min (a.y, b.y) - reach, std::max (a.y, b.y) + reach };
        for (int t = t0; t <= t1; ++t)
        {
            auto& r = tileRows[(size_t) t];
            r = r.isEmpty() ? rows : r.getUnionWith (rows);
        }
        any = true;
    }
    if (! any)
        return false;

    const juce::Rectangle<int> bounds { pixelsWide, pixelsHigh };
    for (int t = 0; t <= lastTile; ++t)
    {
        const auto& r = tileRows[(size_t) t];
        if (r.isEmpty())
            continue;
        const int top = toIndex (std::floor (r.getStart()), 0, pixelsHigh), bottom = toIndex (std::ceil (r.getEnd()), 0, pixelsHigh);
        const auto tile = juce::Rectangle<int> (t * tileWidth, top, tileWidth, bottom - top).getIntersection (bounds);
        if (tile.isEmpty())
            continue;
        tiles.push_back (tile);
        area = area.isEmpty() ? tile : area.getUnion (tile);
    }
    return ! tiles.empty();
}

void ScopeGlow::render (const juce::Point<float>* points, int count, float width, float height, float newScale, float energy)
{
    if (! (newScale > 0.0f) || ! (width > 0.0f) || ! (height > 0.0f) || ! std::isfinite (width * height * newScale))
    {
        clearArea();
        return;
    }
    const int wide = std::max (1, (int) std::ceil (width * newScale)), high = std::max (1, (int) std::ceil (height * newScale));
    if (wide != pixelsWide || high != pixelsHigh || newScale != scale)
        resize (wide, high, newScale);
    else if (energy == lastEnergy && width == lastWidth && height == lastHeight && (int) lastPoints.size() == std::max (0, count)
             && std::equal (lastPoints.begin(), lastPoints.end(), points))
        return;

    clearArea();
    lastPoints.assign (points, points + std::max (0, count));
    lastEnergy = energy;
    lastWidth = width;
    lastHeight = height;

    if (! findTiles (points, count, energy))
        return;

    buildDistances (points, count);
    buildLayers (energy);
    composite (energy);
}

namespace
{
// Lowers each pixel of rows y0 to y1 (`field` points at row y0's column 0, rows `stride` apart)
// from column x0 to x1 to the squared distance from its centre to the segment from a along
// (dx, dy). Written as selects so that the loop runs several pixels at a time; built
// also for AVX2, which the loader picks where the processor has it: twice the pixels a step, the
// same sums in the same order.
#if defined(__GNUC__) && defined(__x86_64__) && ! defined(__clang__) && ! defined(__SANITIZE_ADDRESS__)
__attribute__ ((target_clones ("avx2", "default")))
#endif
void nearestSquares (float* field, int stride, int x0, int x1, int y0, int y1, float ax, float ay, float dx, float dy, float inverse)
{
    for (int y = y0; y < y1; ++y)
    {
        const float py = (float) y + 0.5f - ay;
        float* const row = field + (size_t) (y - y0) * (size_t) stride;
        for (int x = x0; x < x1; ++x)
        {
            // The squared distance from the pixel's centre to the nearest point of the segment.
            const float px = (float) x + 0.5f - ax;
            float t = (px * dx + py * dy) * inverse;
            t = t > 0.0f ? t : 0.0f;
            t = t < 1.0f ? t : 1.0f;
            const float qx = px - t * dx, qy = py - t * dy;
            const float d2 = qx * qx + qy * qy, kept = row[x];
            row[x] = d2 < kept ? d2 : kept;
        }
    }
}
} // namespace

void ScopeGlow::buildDistances (const juce::Point<float>* points, int count)
{
    const int ax = area.getX(), ay = area.getY(), aw = area.getWidth(), ah = area.getHeight();
    float* const field = distance.data();
    std::fill (field, field + (size_t) aw * (size_t) ah, reach * reach);

    for (int k = 1; k < count; ++k)
    {
        if (! finite (points[k - 1]) || ! finite (points[k]))
            continue;
        const auto a = points[k - 1] * scale, b = points[k] * scale;
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float length2 = dx * dx + dy * dy;
        const float inverse = length2 > 0.0f ? 1.0f / length2 : 0.0f;
        const int sx0 = toIndex (std::floor (std::min (a.x, b.x) - reach), ax, ax + aw);
        // Widened to whole steps of eight pixels where the area allows, so that the loop runs
        // without a one-at-a-time tail: a pixel beyond a segment's reach keeps what it holds,
        // its distance to that segment being no nearer than the reach it starts at.
        const int sx1 = std::min (ax + aw, sx0 + ((toIndex (std::ceil (std::max (a.x, b.x) + reach), ax, ax + aw) - sx0 + 7) & ~7));
        const int sy0 = toIndex (std::floor (std::min (a.y, b.y) - reach), ay, ay + ah);
        const int sy1 = toIndex (std::ceil (std::max (a.y, b.y) + reach), ay, ay + ah);
        nearestSquares (field + (size_t) (sy0 - ay) * (size_t) aw - ax, aw, sx0, sx1, sy0, sy1, a.x, a.y, dx, dy, inverse);
    }
    // Pixels outside the tiles stay at the square of the reach, farther than the reach too.
    for (const auto& tile : tiles)
        for (int y = tile.getY(); y < tile.getBottom(); ++y)
        {
            float* const row = field + (size_t) (y - ay) * (size_t) aw - ax;
            for (int x = tile.getX(); x < tile.getRight(); ++x)
                row[x] = std::sqrt (row[x]);
        }
}

void ScopeGlow::buildLayers (float energy)
{
    // The strokes are laid one over another, widest first, then the white core: the cyan ones
    // add up to one coverage of their colour, and the core goes over it.
    const float intensity = 0.8f + 0.7f * loudness (energy);
    const auto cyan = Palette::cyan;
    const size_t steps = copyLayer.size();
    for (size_t i = 0; i < steps; ++i)
    {
        const float d = (float) i / tableSteps;
        float clear = 1.0f;
        for (int s = 0; s < 4; ++s)
            clear *= 1.0f - limited (haloAlphaScales[s] * intensity + haloAlphaOffsets[s]) * coverage (d, haloHalfWidths[s] * scale);
        const float halo = 1.0f - clear;
        const float white = limited (coreAlphaScale * intensity) * coverage (d, coreHalfWidth * scale);
        glowLayer[4 * i + 0] = white + cyan.getFloatRed() * halo * (1.0f - white);
        glowLayer[4 * i + 1] = white + cyan.getFloatGreen() * halo * (1.0f - white);
        glowLayer[4 * i + 2] = white + cyan.getFloatBlue() * halo * (1.0f - white);
        glowLayer[4 * i + 3] = white + halo * (1.0f - white);
        copyLayer[i] = copyAlpha * coverage (d, copyHalfWidth * scale);
        glowPixels[i] = juce::PixelARGB (level (glowLayer[4 * i + 3]), level (glowLayer[4 * i + 0]), level (glowLayer[4 * i + 1]),
                                         level (glowLayer[4 * i + 2]));
    }
}

void ScopeGlow::composite (float energy)
{
    const int aw = area.getWidth();
    const float shift = split (loudness (energy)) * scale;
    const int whole = (int) std::floor (shift);
    const float part = shift - (float) whole;
    const int lastStep = (int) copyLayer.size() - 1;
    const auto step = [lastStep] (float d) { return std::min (lastStep, (int) (d * tableSteps + 0.5f)); };
    const float far = reach;
    // Beyond this a copy covers nothing.
    const float copyFar = copyHalfWidth * scale + 0.5f;
    // The copies' colours, read once rather than for every pixel.
    const float redR = red.getFloatRed(), redG = red.getFloatGreen(), redB = red.getFloatBlue();
    const float blueR = blue.getFloatRed(), blueG = blue.getFloatGreen(), blueB = blue.getFloatBlue();

    const juce::Image::BitmapData pixels (image, area.getX(), area.getY(), aw, area.getHeight(), juce::Image::BitmapData::writeOnly);
    for (const auto& tile : tiles)
    {
        const int left = tile.getX() - area.getX(), right = tile.getRight() - area.getX();
        for (int y = tile.getY() - area.getY(); y < tile.getBottom() - area.getY(); ++y)
        {
            const float* const row = distance.data() + (size_t) y * (size_t) aw;
            const auto at = [row, aw, far] (int x) { return x >= 0 && x < aw ? row[x] : far; };
            auto* const out = pixels.getLinePointer (y);
            for (int x = left; x < right; ++x)
            {
                // The red copy is the trace moved left, so a pixel shows the trace `shift` to its
                // right; the blue one the trace `shift` to its left.
                const float d = row[x];
                const float toRed = (1.0f - part) * at (x + whole) + part * at (x + whole + 1);
                const float toBlue = (1.0f - part) * at (x - whole) + part * at (x - whole - 1);
                if (toRed >= copyFar && toBlue >= copyFar)
                {
                    // Neither copy reaches here: the glow alone, as its table has it.
                    if (d < far)
                        *reinterpret_cast<juce::PixelARGB*> (out + x * pixels.pixelStride) = glowPixels[(size_t) step (d)];
                    continue;
                }
                const float redAlpha = copyLayer[(size_t) step (toRed)], blueAlpha = copyLayer[(size_t) step (toBlue)];
                float r = redR * redAlpha, g = redG * redAlpha, b = redB * redAlpha;
                float a = redAlpha;
                r = blueR * blueAlpha + r * (1.0f - blueAlpha);
                g = blueG * blueAlpha + g * (1.0f - blueAlpha);
                b = blueB * blueAlpha + b * (1.0f - blueAlpha);
                a = blueAlpha + a * (1.0f - blueAlpha);
                const float* const glow = glowLayer.data() + 4 * (size_t) step (d);
                r = glow[0] + r * (1.0f - glow[3]);
                g = glow[1] + g * (1.0f - glow[3]);
                b = glow[2] + b * (1.0f - glow[3]);
                a = glow[3] + a * (1.0f - glow[3]);
                if (a <= 0.0f)
                    continue;
                reinterpret_cast<juce::PixelARGB*> (out + x * pixels.pixelStride)->setARGB (level (a), level (r), level (g), level (b));
            }
        }
    }
}

void ScopeGlow::draw (juce::Graphics& g) const
{
    if (area.isEmpty() || image.isNull())
        return;
    // The tiles in view pixels. Only a partial repaint of a busy scene comes here, rarely.
    juce::RectangleList<int> clip;
    for (const auto& tile : tiles)
        clip.add (tile.toFloat().transformedBy (juce::AffineTransform::scale (1.0f / scale)).getSmallestIntegerContainer());
    const juce::Graphics::ScopedSaveState saved (g);
    if (! g.reduceClipRegion (clip))
        return;
    // Opaque, so the image is blended at its own alphas; whole physical pixels, so unresampled.
    g.setColour (juce::Colours::black);
    g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / scale));
}

void ScopeGlow::blendInto (const juce::Image::BitmapData& pixels) const
{
    if (area.isEmpty() || image.isNull())
        return;
    for (const auto& tile : tiles)
        ImageBlend::image (pixels, tile, image, {});
}
} // namespace ui
