/*
 * Tests the editable LFO shape. normaliseLfoShape cleans a list of {x, y, curve} points,
 * renderLfoShape draws it into a table of lfoShapeTableSize samples, and SylvorProcessor stores a
 * shape per LFO for its engine to pick up during render. The tests cover the default triangle,
 * pinning of the end points, fallback to the default, curve bending, sorting, vertical jumps,
 * hostile values, and a writer thread replacing a shape while the audio side keeps rendering.
 */
#include "core/dsp/LfoShape.h"
#include "processor/SylvorProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

namespace
{
// Takes the points by value and normalises them before rendering, leaving the caller's list as
// given.
std::vector<float> renderShape (std::vector<LfoPoint> points)
{
    normaliseLfoShape (points);
    std::vector<float> table (lfoShapeTableSize);
    renderLfoShape (points, table.data());
    return table;
}
} // namespace

TEST (LfoShape, DefaultTriangle)
{
    std::vector<LfoPoint> points;
    defaultLfoShape (points);
    const auto table = renderShape (points);
    EXPECT_FLOAT_EQ (table[0], -1.0f);
    // With 256 entries, indices 64, 128 and 192 are the quarter, half and three-quarter points of
    // the cycle.
    EXPECT_FLOAT_EQ (table[64], 0.0f);
    EXPECT_FLOAT_EQ (table[128], 1.0f);
    EXPECT_FLOAT_EQ (table[192], 0.0f);
    // Same as the engine's built-in triangle.
    for (int i = 0; i < lfoShapeTableSize; ++i)
    {
        const float t = (float) i / 256.0f;
        // The expected triangle runs from -1 at 0 up to +1 at the half and back down.
        EXPECT_FLOAT_EQ (table[(size_t) i], t < 0.5f ? 4.0f * t - 1.0f : 3.0f - 4.0f * t) << i;
    }
}

TEST (LfoShape, NormalisationPinsEndsAndFallsBackToTheDefault)
{
    std::vector<LfoPoint> ramp { { 0.3f, 1.0f, 0.0f }, { 0.7f, -1.0f, 0.0f } };
    normaliseLfoShape (ramp);
    ASSERT_EQ (ramp.size(), 2u);
    // The outer points are moved to x = 0 and x = 1 with their y values kept.
    EXPECT_EQ (ramp[0].x, 0.0f);
    EXPECT_EQ (ramp[1].x, 1.0f);
    const auto table = renderShape (ramp);
    EXPECT_FLOAT_EQ (table[0], 1.0f);
    EXPECT_FLOAT_EQ (table[128], 0.0f);
    // The last entry sits at x = 255/256, one step short of the end, so it reads -1 + 2/256.
    EXPECT_NEAR (table[255], -1.0f + 2.0f / 256.0f, 1e-6f);

    // Both an empty list and a single point are replaced by the default shape.
    for (auto points : { std::vector<LfoPoint> {}, std::vector<LfoPoint> { { 0.4f, 0.2f, 0.0f } } })
    {
        normaliseLfoShape (points);
        std::vector<LfoPoint> expected;
        defaultLfoShape (expected);
        ASSERT_EQ (points.size(), expected.size());
        for (size_t i = 0; i < points.size(); ++i)
        {
            EXPECT_EQ (points[i].x, expected[i].x);
            EXPECT_EQ (points[i].y, expected[i].y);
        }
    }
}

TEST (LfoShape, CurvesBendTheSegment)
{
    // A point's curve bends the segment that ends at it. At the midpoint, +1 gives 1/32 (0.5^5)
    // and -1 gives 1 - 1/32.
    EXPECT_NEAR (renderShape ({ { 0, 0, 0 }, { 1, 1, 1.0f } })[128], 0.03125f, 1e-6f);
    EXPECT_NEAR (renderShape ({ { 0, 0, 0 }, { 1, 1, -1.0f } })[128], 0.96875f, 1e-6f);
    EXPECT_NEAR (renderShape ({ { 0, 0, 0 }, { 1, 1, 0.0f } })[128], 0.5f, 1e-6f);
    // The first point's curve is never used.
    EXPECT_NEAR (renderShape ({ { 0, 0, 1.0f }, { 1, 1, 0.0f } })[128], 0.5f, 1e-6f);
}

TEST (LfoShape, UnsortedInputEqualsSorted)
{
    // Points are sorted by x before rendering.
    EXPECT_EQ (renderShape ({ { 0.5f, 1, 0 }, { 1, 0, 0 }, { 0, 0, 0 } }), renderShape ({ { 0, 0, 0 }, { 0.5f, 1, 0 }, { 1, 0, 0 } }));
}

TEST (LfoShape, EqualXKeepsItsOrderAsAVerticalJump)
{
    // Square: -1 up to the middle, then a jump to +1.
    const auto table = renderShape ({ { 0, -1, 0 }, { 0.5f, -1, 0 }, { 0.5f, 1, 0 }, { 1, 1, 0 } });
    // Points with equal x keep their given order and form a vertical step at 0.5.
    EXPECT_FLOAT_EQ (table[64], -1.0f);
    EXPECT_FLOAT_EQ (table[128], 1.0f);
    EXPECT_FLOAT_EQ (table[200], 1.0f);
}

TEST (LfoShape, HostileValuesGiveAFiniteTableInRange)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<LfoPoint> points { { -5, 40, 9 }, { nan, 0, 0 }, { 0.5f, -1e30f, -1e30f }, { 0.6f, inf, 0 },
                                   { 0.7f, 0.2f, nan }, { 7, 3, -3 } };
    normaliseLfoShape (points);
    // The points with NaN x, infinite y and NaN curve are dropped. The rest are clamped into
    // range, including x = -5 and x = 7.
    ASSERT_EQ (points.size(), 3u);   // the non-finite points are dropped
    for (const auto& p : points)
    {
        EXPECT_GE (p.y, -1.0f);
        EXPECT_LE (p.y, 1.0f);
        EXPECT_GE (p.curve, -1.0f);
        EXPECT_LE (p.curve, 1.0f);
    }
    std::vector<float> table (lfoShapeTableSize);
    renderLfoShape (points, table.data());
    for (float v : table)
    {
        EXPECT_TRUE (std::isfinite (v));
        EXPECT_GE (v, -1.0f);
        EXPECT_LE (v, 1.0f);
    }
}

TEST (LfoShape, ProcessorStoresTheShapeAndTheEngineReadsItsTable)
{
    SylvorProcessor processor;
    processor.setLfoShape (2, { { 0.3f, 1, 0 }, { 0.7f, -1, 0 } });
    // setLfoShape normalises the shape before storing it, so the ends move to 0 and 1.
    ASSERT_EQ (processor.lfoShapes[2].size(), 2u);
    EXPECT_EQ (processor.lfoShapes[2][0].x, 0.0f);
    EXPECT_EQ (processor.lfoShapes[2][1].x, 1.0f);

    processor.setLfoShape (9, {});   // out of range: ignored
    processor.setLfoShape (-1, {});

    float left[16], right[16];
    processor.engine.render (left, right, 16);   // the audio thread takes over the new table
    // The ramp from 1 down to -1 reads 1 at the start and 0 at the middle.
    const float* table = processor.engine.lfoTable (2);
    EXPECT_FLOAT_EQ (table[0], 1.0f);
    EXPECT_FLOAT_EQ (table[128], 0.0f);
    // Other LFOs keep the default triangle.
    EXPECT_FLOAT_EQ (processor.engine.lfoTable (1)[128], 1.0f);
}

TEST (LfoShape, ConcurrentShapeChangesNeverReachTheVoicesHalfWritten)
{
    SylvorProcessor processor;
    processor.engine.prepare (48000.0);
    // The shape starts as a flat line at 0.5 before the writer begins.
    processor.setLfoShape (0, { { 0.0f, 0.5f, 0.0f }, { 1.0f, 0.5f, 0.0f } });
    std::atomic<bool> done { false };
    std::thread writer ([&]
    {
        for (int i = 0; i < 20000; ++i)
        {
            // y steps through -1 to 0.99 in hundredths. Every shape is flat, so a table holding
            // two different values would mix two shapes.
            const float y = (float) (i % 200) / 100.0f - 1.0f;
            processor.setLfoShape (0, { { 0.0f, y, 0.0f }, { 1.0f, y, 0.0f } });   // a flat line at y
        }
        done = true;
    });

    float left[16], right[16];
    int mixed = 0;
    // This thread plays the audio side and renders until the writer finishes.
    while (! done)
    {
        processor.engine.render (left, right, 16);
        const float* table = processor.engine.lfoTable (0);
        for (int i = 1; i < lfoShapeTableSize; ++i)
            if (table[i] != table[0])
            {
                ++mixed;
                break;
            }
    }
    writer.join();
    // No rendered table may ever hold values from two different shapes.
    EXPECT_EQ (mixed, 0);
}
