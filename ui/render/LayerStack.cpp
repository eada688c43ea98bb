/*
 * Flattens stacks of prepared layers into an RGB image one row at a time. A Layer converts an
 * image once into byte planes: opaque colour, each pixel's alpha repeated over three bytes, and
 * for each row the span of columns with any alpha. flatten fills each row with the ground colour
 * and blends the coarse layers at 1/factor resolution, building each coarse row once and widening
 * it by repeating pixels. It then blends the fine layers at full resolution and optionally darkens
 * rows in a repeating band. Its row buffers only grow, so they are reused between calls.
 */
#include "ui/render/LayerStack.h"

#include "ui/render/Shortcuts.h"

#include <cstring>

namespace ui
{
// The colour plane is read as an array of PixelRGB, so that type must pack into exactly three
// bytes.
static_assert (sizeof (juce::PixelRGB) == 3, "RGB pixels are three bytes");

LayerStack::Layer::Layer (const juce::Image& image)
{
    if (! image.isValid())
        return;
    const auto argb = image.convertedToFormat (juce::Image::ARGB);
    width = argb.getWidth();
    height = argb.getHeight();
    const auto size = (size_t) width * (size_t) height;
    // Colour and alpha both take three bytes per pixel, so blendBytes can treat every byte alike:
    // byte k of the colour plane pairs with byte k of the alpha plane.
    colour.resize (3 * size);
    alpha.resize (3 * size);
    auto* colours = reinterpret_cast<juce::PixelRGB*> (colour.data());
    spans.assign ((size_t) height, { 0, 0 });
    const juce::Image::BitmapData pixels (argb, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < height; ++y)
    {
        const auto* row = reinterpret_cast<const juce::PixelARGB*> (pixels.getLinePointer (y));
        auto& span = spans[(size_t) y];
        for (int x = 0; x < width; ++x)
        {
            if (row[x].getAlpha() != 0)
                span = { span.first < span.second ? span.first : x, x + 1 };
            const auto i = (size_t) y * (size_t) width + (size_t) x;
            colours[i].setARGB (255, row[x].getRed(), row[x].getGreen(), row[x].getBlue());
            std::memset (alpha.data() + 3 * i, row[x].getAlpha(), 3);
        }
    }
}

namespace
{
// The framework's blend of premultiplied pixels, a byte at a time, clamped as it clamps. Built
// also for AVX2, which the loader picks where the processor has it: twice the bytes a step.
#if defined(__GNUC__) && defined(__x86_64__) && ! defined(__clang__) && ! defined(__SANITIZE_ADDRESS__)
__attribute__ ((target_clones ("avx2", "default")))
#endif
void blendBytes (std::uint8_t* __restrict row, const std::uint8_t* __restrict source, const std::uint8_t* __restrict alpha, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        // Each byte becomes d = s + d (256 - a) / 256, clamped at 255, and the product fits in 16
        // bits (at most 255 * 256). For example, s = 100, d = 200 and a = 128 gives 100 + 100 =
        // 200.
        const auto v = (std::uint16_t) (source[i] + ((std::uint16_t) (row[i] * (std::uint16_t) (256 - alpha[i])) >> 8));
        row[i] = (std::uint8_t) (v > 255 ? 255 : v);
    }
}

// A fill of black at `alpha` over a row of opaque pixels, as the framework blends it.
#if defined(__GNUC__) && defined(__x86_64__) && ! defined(__clang__) && ! defined(__SANITIZE_ADDRESS__)
__attribute__ ((target_clones ("avx2", "default")))
#endif
void shadeBytes (std::uint8_t* __restrict row, std::uint16_t keep, size_t count)
{
    // Each byte keeps keep/256 of its value. For example, 200 with keep 192 gives 150; keep 256
    // leaves the byte as it is.
    for (size_t i = 0; i < count; ++i)
        row[i] = (std::uint8_t) ((std::uint16_t) (row[i] * keep) >> 8);
}
} // namespace

void LayerStack::flatten (juce::Image& target, juce::Rectangle<int> area, juce::Colour ground, const Placed* coarseBegin,
                          const Placed* coarseEnd, int factor, const Placed* fineBegin, const Placed* fineEnd, RowShade shade)
{
    area = area.getIntersection (target.getBounds());
    if (area.isEmpty() || target.getFormat() != juce::Image::RGB || factor < 1)
        return;

    // The coarse columns that cover the area; with a factor of 1 the coarse row is the target's.
    const int coarseLeft = area.getX() / factor, coarseRight = (area.getRight() + factor - 1) / factor;
    // For example, factor 2 and area columns 3..9 give coarse columns 1..5 (3 / 2 = 1, (9 + 1) / 2
    // = 5), which is four columns. With factor 1, coarseWidth equals the area's width.
    const auto coarseWidth = (size_t) (coarseRight - coarseLeft);
    const auto width = (size_t) area.getWidth();
    if (groundRow.size() < 3 * coarseWidth)
        groundRow.resize (3 * coarseWidth);
    // Both rows keep a few bytes beyond their pixels: spreading reads and writes whole words.
    constexpr size_t slack = 8;
    if (factor > 1 && (coarseRow.size() < 3 * coarseWidth + slack || spreadRow.size() < 3 * coarseWidth * (size_t) factor + slack))
    {
        coarseRow.resize (juce::jmax (coarseRow.size(), 3 * coarseWidth + slack));
        spreadRow.resize (juce::jmax (spreadRow.size(), 3 * coarseWidth * (size_t) factor + slack));
    }
    auto* groundPixels = reinterpret_cast<juce::PixelRGB*> (groundRow.data());
    // The ground row is refilled on every call, since the colour may change. It also serves as the
    // full-width ground when factor is 1.
    for (size_t i = 0; i < coarseWidth; ++i)
        groundPixels[i].setARGB (255, ground.getRed(), ground.getGreen(), ground.getBlue());

    // Blends the visible part of each layer's row y between columns left and right into `line`,
    // whose first byte is column left. Layers blend in the order given, each over the result of
    // those before it. Null or invalid layers, and rows outside a layer, are skipped.
    const auto blendLayers = [] (std::uint8_t* line, int y, int left, int right, const Placed* begin, const Placed* end)
    {
        for (const auto* placedLayer = begin; placedLayer != end; ++placedLayer)
        {
            const auto& placed = *placedLayer;
            const Layer* layer = placed.layer;
            if (layer == nullptr || ! layer->isValid())
                continue;
            const int ly = y - placed.topLeft.y;
            if (ly < 0 || ly >= layer->height)
                continue;
            const auto [first, last] = layer->spans[(size_t) ly];
            const int from = juce::jmax (left, placed.topLeft.x + first);
            const int to = juce::jmin (right, placed.topLeft.x + last);
            if (from >= to)
                continue;
            const auto source = 3 * ((size_t) ly * (size_t) layer->width + (size_t) (from - placed.topLeft.x));
            blendBytes (line + 3 * (size_t) (from - left), layer->colour.data() + source, layer->alpha.data() + source,
                        3 * (size_t) (to - from));
        }
    };

    juce::Image::BitmapData pixels (target, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                    juce::Image::BitmapData::readWrite);
    int flattenedRow = -1;
    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        auto* line = pixels.getLinePointer (y - area.getY());
        if (factor == 1)
        {
            std::memcpy (line, groundRow.data(), 3 * width);
            blendLayers (line, y, area.getX(), area.getRight(), coarseBegin, coarseEnd);
        }
        else
        {
            // The lines that share a coarse row, factor of them, reuse the spread row built for
            // the first of them.
            if (const int row = y / factor; row != flattenedRow)
            {
                flattenedRow = row;
                std::memcpy (coarseRow.data(), groundRow.data(), 3 * coarseWidth);
                blendLayers (coarseRow.data(), row, coarseLeft, coarseRight, coarseBegin, coarseEnd);
                // Each coarse pixel spread over `factor` target pixels across, whole squares from
                // the first coarse column on; the area may start inside the first.
                const auto* from = coarseRow.data();
                auto* to = spreadRow.data();
                if (factor == 2)
                    for (size_t c = 0; c < coarseWidth; ++c, from += 3, to += 6)
                    {
#if JUCE_LITTLE_ENDIAN
                        // A pixel's three bytes read as a word and written twice over in one store.
                        std::uint32_t word;
                        std::memcpy (&word, from, sizeof (word));
                        // This takes the low three of four bytes read and repeats them 24 bits up,
                        // so eight bytes are written: the pixel twice, plus two bytes that the
                        // next store overwrites. The slack absorbs the last pixel's over-read and
                        // over-write.
                        std::uint64_t pair = word & 0xFFFFFFu;
                        pair |= pair << 24;
                        std::memcpy (to, &pair, sizeof (pair));
#else
                        const auto first = from[0], second = from[1], third = from[2];
                        to[0] = to[3] = first;
                        to[1] = to[4] = second;
                        to[2] = to[5] = third;
#endif
                    }
                else
                    for (size_t c = 0; c < coarseWidth; ++c, from += 3)
                        for (int k = 0; k < factor; ++k, to += 3)
                            std::memcpy (to, from, 3);
            }
            // The area may begin partway into its first coarse square, so the copy starts
            // area.getX() - coarseLeft * factor pixels in. For example, factor 2, x = 3 and
            // coarseLeft 1 start one pixel in.
            std::memcpy (line, spreadRow.data() + 3 * (size_t) (area.getX() - coarseLeft * factor), 3 * width);
        }
        blendLayers (line, y, area.getX(), area.getRight(), fineBegin, fineEnd);
        // Rows where (y + phase) % period is below height are darkened, with keep = 256 - alpha
        // and alpha clamped to 0..256. For example, period 4, phase 0 and height 1 shade rows 0,
        // 4, 8 and so on.
        if (shade.period > 0 && (y + shade.phase) % shade.period < shade.height)
            shadeBytes (line, (std::uint16_t) (256 - juce::jlimit (0, 256, shade.alpha)), 3 * width);
    }
}
} // namespace ui
