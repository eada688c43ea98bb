/*
 * Turns one position in a wavetable into a line to draw in a stacked, pseudo-three-dimensional
 * view. FrameGeometry::at derives the frame's width, amplitude and place from the display size and
 * position; buildFramePath reads the two frames around the position at band-limited level 3,
 * blends them and traces 111 points through that geometry. Both clamp the position the same way,
 * so a line and its geometry always agree.
 */
#include "ui/displays/FramePath.h"

#include "core/wavetable/Wavetable.h"

#include <algorithm>

namespace ui
{
namespace
{
// The band-limited level drawn: smooth enough to read at display size, detailed enough to show
// the wave's character.
constexpr int drawnLevel = 3;

// Limited to 0..1, NaN counting as 0.
float unitClamp (float x) noexcept { return x > 0.0f ? (x < 1.0f ? x : 1.0f) : 0.0f; }
} // namespace

FrameGeometry FrameGeometry::at (float width, float height, float position) noexcept
{
    // Inner area after margins of 14 at the sides and 12 at top and bottom; sizes clamp at 0, so a
    // tiny display collapses rather than flips.
    const float aw = std::max (0.0f, width - 28.0f), ah = std::max (0.0f, height - 24.0f);
    const float c = unitClamp (position);
    FrameGeometry geometry;
    geometry.frameWidth = 0.7f * aw;
    geometry.amplitude = 0.27f * ah;
    // Subtracting 2.4 amplitudes keeps a full-scale wave inside at both ends: height 124 gives ah
    // 100, amplitude 27, depthY 35.2, and a baseline of 79.6 at position 0 and 44.4 at position 1.
    const float depthX = 0.3f * aw, depthY = ah - 2.4f * geometry.amplitude;
    geometry.left = 14.0f + c * depthX;
    geometry.baseline = 12.0f + ah - 1.2f * geometry.amplitude - c * depthY;
    return geometry;
}

void buildFramePath (juce::Path& path, const sv::Wavetable& table, float width, float height, float position, bool closed)
{
    path.clear();
    const int n = table.frameCount;
    // The data must hold every frame at the full stride; a table that falls short draws nothing,
    // leaving the path cleared.
    if (n <= 0 || table.data.size() < (size_t) n * sv::Wavetable::frameStride)
        return;

    const float c = unitClamp (position);
    // With 4 frames, position 0.5 gives fpos 1.5: frames 1 and 2 at t 0.5; position 1 gives frame
    // 3 with itself at t 0.
    const float fpos = (float) (n - 1) * c;
    const int lower = std::min (n - 1, (int) fpos);
    const int upper = std::min (n - 1, lower + 1);
    const float t = fpos - (float) lower;
    const float* a = table.level (lower, drawnLevel);
    const float* b = table.level (upper, drawnLevel);

    const auto geometry = FrameGeometry::at (width, height, position);
    constexpr int last = framePathPoints - 1;
    for (int i = 0; i <= last; ++i)
    {
        // Point 110 reads sample 2048, the wrap sample: the line ends where it began.
        const int s = i * sv::Wavetable::frameSize / last;
        // Linear blend of the two frames' samples.
        const float v = a[s] + t * (b[s] - a[s]);
        const juce::Point<float> point (geometry.left + (float) i * geometry.frameWidth / (float) last,
                                        geometry.baseline - v * geometry.amplitude);
        if (i == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }

    if (closed)
    {
        // Drops to the baseline at the right end and returns along it to the left, so a fill
        // covers the area between wave and zero.
        path.lineTo (geometry.left + geometry.frameWidth, geometry.baseline);
        path.lineTo (geometry.left, geometry.baseline);
        path.closeSubPath();
    }
}

juce::Path buildFramePath (const sv::Wavetable& table, float width, float height, float position, bool closed)
{
    juce::Path path;
    buildFramePath (path, table, width, height, position, closed);
    return path;
}
} // namespace ui
