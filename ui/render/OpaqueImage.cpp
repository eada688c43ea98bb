#include "ui/render/OpaqueImage.h"

#include "ui/render/PixelRows.h"
#include "ui/render/Shortcuts.h"

#include <cstring>

namespace ui
{
namespace
{
using SavedState = juce::RenderingHelpers::SoftwareRendererSavedState;
using RectangleClip = SavedState::RectangleListRegionType;

// The software renderer's current state. Its stack is protected: a pointer to the member, named
// through a derived class, reaches it on any renderer without touching anything else.
struct RendererState : juce::LowLevelGraphicsSoftwareRenderer
{
    static SavedState& of (juce::LowLevelGraphicsSoftwareRenderer& renderer)
    {
        auto stackMember = &RendererState::stack;
        return *(renderer.*stackMember);
    }
};

// Copies the image's rows into each clip rectangle; false where the framework must draw it.
bool copyRows (juce::Graphics& g, const juce::Image& image, const juce::AffineTransform& placement)
{
    if (image.getFormat() != juce::Image::RGB)
        return false;
    auto* renderer = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&g.getInternalContext());
    if (renderer == nullptr)
        return false;
    auto& state = RendererState::of (*renderer);
    if (state.clip == nullptr)
        return true;   // nothing to draw into
    auto* clip = dynamic_cast<RectangleClip*> (state.clip.get());
    const auto target = state.image;
    const auto targetFormat = target.getFormat();
    if (clip == nullptr || state.fillType.colour.getAlpha() != 255 || state.transparencyLayerAlpha != 1.0f
        || (targetFormat != juce::Image::ARGB && targetFormat != juce::Image::RGB))
        return false;

    // The framework's own test for a plain blit: a translation that lands within 1/8 of a pixel
    // of a whole one, rounded to it.
    const auto t = state.transform.getTransformWith (placement);
    constexpr float tolerance = 0.002f;
    if (std::abs (t.mat01) >= tolerance || std::abs (t.mat10) >= tolerance || std::abs (t.mat00 - 1.0f) >= tolerance
        || std::abs (t.mat11 - 1.0f) >= tolerance)
        return false;
    int tx = (int) (t.getTranslationX() * 256.0f), ty = (int) (t.getTranslationY() * 256.0f);
    if (((tx | ty) & 224) != 0)
        return false;
    tx = (tx + 128) >> 8;
    ty = (ty + 128) >> 8;

    const auto area = juce::Rectangle<int> (tx, ty, image.getWidth(), image.getHeight()).getIntersection (target.getBounds());
    if (area.isEmpty())
        return true;
    const juce::Image::BitmapData from (image, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData to (target, juce::Image::BitmapData::readWrite);
    const bool expand = to.pixelStride == 4;
    if (from.pixelStride != 3 || ! (expand || (to.pixelStride == 3 && targetFormat == juce::Image::RGB)))
        return false;
    for (const auto& rectangle : clip->clip)
    {
        const auto part = rectangle.getIntersection (area);
        const auto width = (size_t) part.getWidth();
        for (int y = part.getY(); y < part.getBottom(); ++y)
        {
            const auto* source = from.getPixelPointer (part.getX() - tx, y - ty);
            auto* line = to.getPixelPointer (part.getX(), y);
            if (expand)
                expandRgbToArgb (source, line, width);
            else
                std::memcpy (line, source, 3 * width);
        }
    }
    return true;
}
} // namespace

bool drawOpaqueImage (juce::Graphics& g, const juce::Image& image, const juce::AffineTransform& placement)
{
    if (! plainDrawing() && copyRows (g, image, placement))
        return true;
    g.drawImageTransformed (image, placement);
    return false;
}
} // namespace ui
