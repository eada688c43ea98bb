/*
 * Checks the LFO plot's maths: the value each fixed shape gives at a phase, where a curve's drag
 * handle sits against the rendered shape table, and how point edits snap to a grid. The tests call
 * only static helpers and one plot built at a fixed page size, so none of them needs a component
 * on screen.
 */
#include "ui/displays/LfoPlot.h"
#include "ui/displays/LfoPointEdits.h"

#include <gtest/gtest.h>

namespace
{
// The handle checks below take x from 14 plus a fraction of the 532 px width, and y as 120 minus
// the value times 100.
const ui::LfoPlot pagePlot = ui::LfoPlot::of (560.0f, 240.0f);   // cw 532, ch 200, ym 120

TEST (LfoPlot, TheFixedShapesAndTheSampleAndHoldPattern)
{
    struct Case
    {
        int shape;
        float phase, value;
    };
    // Shape numbers outside the known ones, such as 7 or -1, are expected to give 0.
    const Case cases[] = {
        { 0, 0.25f, 1.0f },  { 0, 0.75f, -1.0f }, { 1, 0.125f, 0.5f }, { 1, 0.5f, 0.0f },  { 1, 0.875f, -0.5f },
        { 2, 0.75f, 0.5f },  { 3, 0.75f, -0.5f }, { 4, 0.49f, 1.0f },  { 4, 0.5f, -1.0f },
        // Sample and hold always shows the same eight steps.
        { 5, 0.0f, 0.6f },   { 5, 0.13f, -0.3f }, { 5, 0.3f, 0.9f },   { 5, 0.4f, -0.8f },  { 5, 0.5f, 0.1f },
        { 5, 0.7f, -0.5f },  { 5, 0.8f, 0.75f },  { 5, 0.99f, -0.1f }, { 5, 1.0f, -0.1f },
        { 7, 0.3f, 0.0f },   { -1, 0.3f, 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (ui::LfoPlot::fixedShapeValue (c.shape, c.phase), c.value, 1.0e-5f) << c.shape << " at " << c.phase;
}

TEST (LfoPlot, CurveHandlesSitOnTheRenderedSegmentForBothBendDirections)
{
    for (const float c : { -1.0f, -0.45f, 0.0f, 0.3f, 1.0f })
    {
        const std::vector<LfoPoint> points { { 0.0f, -1.0f, 0.0f }, { 1.0f, 1.0f, c } };
        float table[lfoShapeTableSize];
        renderLfoShape (points, table);
        // Entry 128 is x = 0.5, the segment's middle.
        const float middle = -1.0f + 2.0f * ui::LfoPlot::middleFraction (c);
        EXPECT_NEAR (middle, table[128], 1.0e-5f) << c;
        const auto handle = pagePlot.curveHandle (points[0], points[1]);
        EXPECT_FLOAT_EQ (handle.x, 14.0f + 0.5f * 532.0f) << c;
        EXPECT_NEAR (handle.y, 120.0f - table[128] * 100.0f, 1.0e-3f) << c;
    }
    // Snapping rounds to the step grid: 0.304 lands on 0.3125 and -0.56 on -0.5.
    EXPECT_FLOAT_EQ (ui::LfoPointEdits::snap (0.304f, ui::LfoPointEdits::xStep), 0.3125f);
    EXPECT_FLOAT_EQ (ui::LfoPointEdits::snap (-0.56f, ui::LfoPointEdits::yStep), -0.5f);
    // Snapping is on by default for a plain drag, and holding alt or ctrl turns it off.
    EXPECT_TRUE (ui::LfoPointEdits::snapsWith (juce::ModifierKeys::leftButtonModifier));
    EXPECT_FALSE (ui::LfoPointEdits::snapsWith (juce::ModifierKeys::altModifier));
    EXPECT_FALSE (ui::LfoPointEdits::snapsWith (juce::ModifierKeys::ctrlModifier));
}
} // namespace
