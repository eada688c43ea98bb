/*
 * Tests ui::setParameterValue through the fixture's set. Each write must be one complete begin/end
 * gesture on only that parameter, with the value clamped to its range and snapped to a legal step.
 * Indices outside the parameter table must write nothing.
 */
#include "ui/parameters/SetParameterValue.h"
#include "tests/ui/support/GestureCounter.h"
#include "tests/ui/support/ProcessorFixture.h"

namespace
{
using SetParameterValueTest = uitest::ProcessorFixture;

TEST_F (SetParameterValueTest, OneCompleteGestureWithTheSnappedValue)
{
    struct Case
    {
        const char* id;
        float written, stored;
    };
    const Case cases[] = {
        { "flt_cutoff", 1000.0f, 1000.0f },
        { "flt_cutoff", 50000.0f, 20000.0f },   // limited to the range
        { "voice_mode", 2.0f, 2.0f },
        { "voice_mode", 1.4f, 1.0f },           // snapped to a legal step
        { "osc_a_oct", -2.0f, -2.0f },
        { "flt_on", 0.0f, 0.0f },
        { "mod5_amt", -0.35f, -0.35f },
    };
    for (const auto& c : cases)
    {
        uitest::GestureCounter counter (processor);
        set (c.id, c.written);
        // The tolerance scales with the stored value, with a small floor for values at or near 0.
        EXPECT_NEAR (raw (c.id), c.stored, std::abs (c.stored) * 1e-5f + 1e-6f) << c.id;
        const auto counts = counter.at (indexOf (c.id));
        EXPECT_EQ (counts.begins, 1) << c.id;
        EXPECT_EQ (counts.ends, 1) << c.id;
        // The write must touch only the parameter it names.
        EXPECT_EQ (counter.touched(), std::vector<int> { indexOf (c.id) }) << c.id;
    }
}

TEST_F (SetParameterValueTest, AnIndexOutsideTheTableWritesNothing)
{
    uitest::GestureCounter counter (processor);
    ui::setParameterValue (tree, -1, 1.0f);
    ui::setParameterValue (tree, numParameters, 1.0f);
    EXPECT_TRUE (counter.touched().empty());
}
} // namespace
