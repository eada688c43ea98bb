/*
 * Builds a single-channel alpha mask of a picture centred in a box, resampled to a physical pixel
 * scale by area averaging: each mask pixel is the mean alpha of the source area it covers, with
 * partly covered source pixels weighted by the fraction inside. Span and spanOf give that coverage
 * per axis, the constructor sums it, and fill draws the mask at logical coordinates by dividing
 * the scale back out.
 */
#include "ui/shell/SignatureMask.h"

#include <cmath>
#include <vector>

namespace ui
{
namespace
{
// The source cells a destination pixel covers along one axis, [a, b) in source pixels: cells
// first .. last - 1, each weighted by how much of it lies inside.
struct Span
{
    double a = 0, b = 0;
    int first = 0, last = 0;

    // The overlap of cell [cell, cell + 1) with [a, b); for a = 2.5 and b = 4.25, cell 2 weighs
    // 0.5, cell 3 weighs 1 and cell 4 weighs 0.25.
    float weight (int cell) const noexcept { return (float) (juce::jmin (cell + 1.0, b) - juce::jmax ((double) cell, a)); }
};

// Both ends are clamped into [0, limit], so a destination pixel reaching past the picture's edge
// reads no cell outside it and simply sums less.
Span spanOf (double a, double b, int limit)
{
    Span s;
    s.a = juce::jlimit (0.0, (double) limit, a);
    s.b = juce::jlimit (0.0, (double) limit, b);
    s.first = (int) std::floor (s.a);
    s.last = juce::jmin (limit, (int) std::ceil (s.b));
    return s;
}
} // namespace

juce::Rectangle<float> SignatureMask::placeIn (const juce::Image& picture, juce::Rectangle<int> box)
{
    return juce::RectanglePlacement (juce::RectanglePlacement::centred)
        .appliedTo (picture.getBounds().toFloat(), box.toFloat());
}

SignatureMask::SignatureMask (const juce::Image& picture, juce::Rectangle<int> box, float physicalScale)
    : scale (physicalScale)
{
    // The negated comparison also turns away a NaN scale; the mask then stays invalid and fill
    // draws nothing.
    if (! picture.isValid() || ! (physicalScale > 0.0f))
        return;

    const auto placed = placeIn (picture, box) * physicalScale;
    // Rounded outward so pixels the picture only partly covers get a partial alpha.
    const auto cover = placed.getSmallestIntegerContainer();
    if (cover.isEmpty())
        return;
    origin = cover.getPosition();

    // Destination pixel edges in source pixels.
    const double perPixelX = picture.getWidth() / (double) placed.getWidth();
    const double perPixelY = picture.getHeight() / (double) placed.getHeight();
    const auto edgeX = [&] (int i) { return ((double) (cover.getX() + i) - placed.getX()) * perPixelX; };
    const auto edgeY = [&] (int j) { return ((double) (cover.getY() + j) - placed.getY()) * perPixelY; };

    std::vector<Span> columns ((size_t) cover.getWidth());
    for (int i = 0; i < cover.getWidth(); ++i)
        columns[(size_t) i] = spanOf (edgeX (i), edgeX (i + 1), picture.getWidth());

    mask = juce::Image (juce::Image::SingleChannel, cover.getWidth(), cover.getHeight(), true);
    // Only the alpha channel counts; a picture without one is opaque everywhere.
    const auto argb = picture.getFormat() == juce::Image::ARGB ? picture : picture.convertedToFormat (juce::Image::ARGB);
    const juce::Image::BitmapData source (argb, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData dest (mask, juce::Image::BitmapData::writeOnly);
    // The weight a fully covered mask pixel sums to: with 2 x 2 source pixels of alpha 255 the sum
    // is 4 x 255, and dividing by 4 gives 255.
    const double area = perPixelX * perPixelY;

    for (int j = 0; j < cover.getHeight(); ++j)
    {
        const auto rows = spanOf (edgeY (j), edgeY (j + 1), picture.getHeight());
        for (int i = 0; i < cover.getWidth(); ++i)
        {
            const auto& cols = columns[(size_t) i];
            double sum = 0.0;
            for (int y = rows.first; y < rows.last; ++y)
            {
                // Reading the row as PixelARGB holds because the source was converted to ARGB
                // above.
                const auto* row = reinterpret_cast<const juce::PixelARGB*> (source.getLinePointer (y));
                double line = 0.0;
                for (int x = cols.first; x < cols.last; ++x)
                    line += cols.weight (x) * row[x].getAlpha();
                const float wy = rows.weight (y);
                sum += wy * line;
            }
            *dest.getPixelPointer (i, j) = (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (sum / area));
        }
    }
}

void SignatureMask::fill (juce::Graphics& g, float offsetX) const
{
    if (! mask.isValid())
        return;
    // The mask's origin is in physical pixels, so the logical offsetX is multiplied by the scale
    // before the whole transform is divided by it.
    g.drawImageTransformed (mask,
                            juce::AffineTransform::translation ((float) origin.x + offsetX * scale, (float) origin.y)
                                .scaled (1.0f / scale),
                            true);
}
} // namespace ui
