#pragma once

#include <juce_graphics/juce_graphics.h>

namespace sv
{
struct Wavetable;
}

namespace ui
{
// Where one frame of a wavetable sits in the three-dimensional stack of a display of a size:
// frames stand side by side in depth, position 0 lowest and furthest left, position 1 highest and
// furthest right, inside the inner area (14, 12, width - 28, height - 24).
struct FrameGeometry
{
    float frameWidth = 0.0f;   // 0.7 of the inner width
    float amplitude = 0.0f;    // 0.27 of the inner height: the height of a full-scale sample
    float left = 0.0f;         // x of the frame's first point
    float baseline = 0.0f;     // y of a zero sample

    // The geometry at a position (clamped to 0..1) in a display of width x height.
    static FrameGeometry at (float width, float height, float position) noexcept;
};

constexpr int framePathPoints = 111;

// The frame at a position of the table (clamped to 0..1; between two frames the samples are
// interpolated linearly) as a 111-point line drawn from the table's band-limited level 3, placed by
// FrameGeometry. Closed: the line returns along the baseline to its start, for filling. Replaces
// the path's contents (keeping its storage); a table without frames gives an empty path.
void buildFramePath (juce::Path& path, const sv::Wavetable& table, float width, float height, float position, bool closed);
juce::Path buildFramePath (const sv::Wavetable& table, float width, float height, float position, bool closed);
} // namespace ui
