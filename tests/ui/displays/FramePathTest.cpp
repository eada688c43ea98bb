/*
 * Tests that buildFramePath turns one frame of a wavetable's level-3 samples, interpolated by
 * position, into a 111-point path placed by that position in a receding depth view, and closed
 * along the baseline when asked for filling. The tests also check that
 * WavetableDisplay::captionText names the nearest frame. The helpers read a path back into its
 * points and build flat tables with one marked sample. Expected coordinates come from
 * FrameGeometry::at or from the numbers of the 361 x 92 display.
 */
#include "core/wavetable/Wavetable.h"
#include "core/wavetable/WavetableBank.h"
#include "ui/displays/FramePath.h"
#include "ui/displays/WavetableDisplay.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Collects the start and line-to points in path order and ignores other elements; when asked, it
// reports whether a closePath was seen, starting from false so an open path reads false.
std::vector<juce::Point<float>> pointsOf (const juce::Path& path, bool* closed = nullptr)
{
    std::vector<juce::Point<float>> points;
    juce::Path::Iterator it (path);
    if (closed != nullptr)
        *closed = false;
    while (it.next())
    {
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            points.emplace_back (it.x1, it.y1);
        else if (it.elementType == juce::Path::Iterator::closePath && closed != nullptr)
            *closed = true;
    }
    return points;
}

// A table whose level-3 samples are all `value` in each frame, with one sample set apart.
std::shared_ptr<sv::Wavetable> flatTable (std::vector<float> frameValues, int markedSample = -1, float marked = 0.0f)
{
    auto table = std::make_shared<sv::Wavetable>();
    table->name = "Flat";
    table->frameCount = (int) frameValues.size();
    // Each frame takes frameStride zeroed floats, and only its level-3 slice, at f * frameStride +
    // 3 * levelStride, is filled below.
    table->data.assign ((size_t) table->frameCount * sv::Wavetable::frameStride, 0.0f);
    for (int f = 0; f < table->frameCount; ++f)
    {
        auto* level = table->data.data() + (size_t) f * sv::Wavetable::frameStride + 3 * sv::Wavetable::levelStride;
        std::fill (level, level + sv::Wavetable::levelStride, frameValues[(size_t) f]);
        // With frameSize passed as markedSample, this sets the wrap sample that the path's last
        // point reads.
        if (markedSample >= 0)
            level[markedSample] = marked;
    }
    return table;
}

// Table 0 of the factory bank; the first test asserts that it has 4 frames.
const sv::Wavetable& basicShapes() { return *sv::sharedFactoryBank()->tablePtr (0); }

// The display's own size on the page: 361 x 92, an inner area of 333 x 68, amplitude 18.36.
constexpr float displayWidth = 361.0f, displayHeight = 92.0f, amplitude = 0.27f * 68.0f;

TEST (FramePath, PlacesTheFrameByPositionInDepth)
{
    const auto& table = basicShapes();
    ASSERT_EQ (table.frameCount, 4);
    const auto front = pointsOf (ui::buildFramePath (table, displayWidth, displayHeight, 0.0f, false));
    ASSERT_EQ (front.size(), 111u);
    EXPECT_FLOAT_EQ (front[0].x, 14.0f);
    // The front frame's baseline is 12 (top) + 68 (inner height) - 22.032, where 22.032 is 1.2 x
    // the amplitude of 18.36; each sample then lifts the point by sample x 18.36.
    EXPECT_NEAR (front[0].y, 12.0f + 68.0f - 22.032f - table.level (0, 3)[0] * amplitude, 1.0e-3f);
    // The last point lies at 14 + 0.7 x 333 = 247.1, so a frame spans 0.7 of the inner width.
    EXPECT_NEAR (front[110].x, 14.0f + 0.7f * 333.0f, 1.0e-3f);

    // Position 1: the last frame, higher by ah - 2.4 amp and further right by 0.3 aw.
    const auto back = pointsOf (ui::buildFramePath (table, displayWidth, displayHeight, 1.0f, false));
    ASSERT_EQ (back.size(), 111u);
    EXPECT_NEAR (back[0].x, 14.0f + 0.3f * 333.0f, 1.0e-3f);
    // The back frame is shifted right by 0.3 x 333 = 99.9 and up by 68 - 2.4 x 18.36 = 23.936.
    EXPECT_NEAR (back[0].y, 12.0f + 68.0f - 22.032f - (68.0f - 2.4f * amplitude) - table.level (3, 3)[0] * amplitude, 1.0e-3f);

    // Beyond the ends the position is clamped; NaN counts as the front.
    for (const float outside : { -3.0f, std::numeric_limits<float>::quiet_NaN() })
        EXPECT_EQ (pointsOf (ui::buildFramePath (table, displayWidth, displayHeight, outside, false)), front);
    EXPECT_EQ (pointsOf (ui::buildFramePath (table, displayWidth, displayHeight, 7.0f, false)), back);
}

TEST (FramePath, InterpolatesBetweenFramesAndEndsOnTheWrapSample)
{
    // Two frames, 0 and 1: half way the samples read 0.5. The last point reads sample 2048.
    const auto table = flatTable ({ 0.0f, 1.0f }, sv::Wavetable::frameSize, -1.0f);
    const auto geometry = ui::FrameGeometry::at (displayWidth, displayHeight, 0.5f);
    const auto points = pointsOf (ui::buildFramePath (*table, displayWidth, displayHeight, 0.5f, false));
    ASSERT_EQ (points.size(), 111u);
    // Half way between frames holding 0 and 1, every sample reads 0.5, so y = baseline - 9.18; the
    // marked wrap sample of -1 puts point 110 at baseline + 18.36.
    EXPECT_NEAR (points[0].y, geometry.baseline - 0.5f * amplitude, 1.0e-3f);
    EXPECT_NEAR (points[109].y, geometry.baseline - 0.5f * amplitude, 1.0e-3f);
    EXPECT_NEAR (points[110].y, geometry.baseline + 1.0f * amplitude, 1.0e-3f) << "point 110 reads the wrap sample";
}

TEST (FramePath, OneFrameIsTheSameShapeAtAnyPosition)
{
    const auto table = flatTable ({ 0.25f });
    for (const float position : { 0.0f, 0.4f, 1.0f })
    {
        const auto geometry = ui::FrameGeometry::at (displayWidth, displayHeight, position);
        const auto points = pointsOf (ui::buildFramePath (*table, displayWidth, displayHeight, position, false));
        ASSERT_EQ (points.size(), 111u);
        for (const auto& p : points)
            ASSERT_NEAR (p.y, geometry.baseline - 0.25f * amplitude, 1.0e-3f) << position;
    }
    // The caption is the name, two spaces and "frame/count", here 1/1 at any position.
    EXPECT_EQ (ui::WavetableDisplay::captionText (*table, 0.7f), "Flat  1/1");
}

TEST (FramePath, ClosedAlongTheBaselineForFilling)
{
    const auto& table = basicShapes();
    bool closed = false;
    const auto points = pointsOf (ui::buildFramePath (table, displayWidth, displayHeight, 0.3f, true), &closed);
    const auto geometry = ui::FrameGeometry::at (displayWidth, displayHeight, 0.3f);
    // The 111 curve points are followed by two baseline corners, the right end first, then the
    // closePath.
    ASSERT_EQ (points.size(), 113u);
    EXPECT_TRUE (closed);
    EXPECT_EQ (points[111], juce::Point<float> (geometry.left + geometry.frameWidth, geometry.baseline));
    EXPECT_EQ (points[112], juce::Point<float> (geometry.left, geometry.baseline));

    // A table without frames, or a display too small for an inner area, gives nothing to draw
    // or a flat line, never a fault.
    sv::Wavetable empty;
    EXPECT_TRUE (ui::buildFramePath (empty, displayWidth, displayHeight, 0.5f, true).isEmpty());
    // A 10 x 5 display has no inner area, so every point falls on the inner origin (14, 12).
    const auto tiny = pointsOf (ui::buildFramePath (table, 10.0f, 5.0f, 0.5f, false));
    ASSERT_EQ (tiny.size(), 111u);
    for (const auto& p : tiny)
        EXPECT_EQ (p, juce::Point<float> (14.0f, 12.0f));
}

TEST (WavetableCaption, NamesTheNearestFrameOfAll)
{
    const auto& table = basicShapes();
    struct Case
    {
        float position;
        const char* text;
    };
    // The frame shown is position x 3 rounded: 0.5 gives 1.5, which reads as frame 3, while 0.49
    // gives 1.47, which reads as frame 2; positions outside 0..1 clamp to the ends.
    const Case cases[] = {
        { 0.0f, "Basic Shapes  1/4" }, { 1.0f, "Basic Shapes  4/4" }, { 0.5f, "Basic Shapes  3/4" },
        { 0.49f, "Basic Shapes  2/4" }, { 2.0f, "Basic Shapes  4/4" }, { -1.0f, "Basic Shapes  1/4" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ui::WavetableDisplay::captionText (table, c.position), c.text) << c.position;
}
} // namespace
