/*
 * Tests ui::modulationSum, which totals the amounts of slots that have a source and aim at a
 * parameter, and reports their count. Also tests destinationChoice, which maps a parameter index
 * back to its entry in modDestinationTable.
 */
#include "core/ModSource.h"
#include "core/Parameters.h"
#include "ui/parameters/ModulationSum.h"
#include "tests/ui/support/ProcessorFixture.h"

namespace
{
using ModulationSumTest = uitest::ProcessorFixture;

TEST_F (ModulationSumTest, AddsOnlySlotsWithASourceAimedAtTheParameter)
{
    route (0, modLfo1, "flt_cutoff", 0.7f);
    route (3, modEnv2, "flt_cutoff", 0.6f);      // sums beyond 1 stay unclamped
    route (5, modMacro1, "flt_cutoff", -0.1f);
    route (6, modNone, "flt_cutoff", 0.9f);      // leftover destination without a source
    route (7, modLfo2, "flt_reso", 0.5f);        // another destination

    struct Case
    {
        const char* id;
        float sum;
        int count;
    };
    // For cutoff the sum is 0.7 + 0.6 - 0.1 = 1.2 from three slots. Slot 6 is left out because it
    // has no source.
    const Case cases[] = {
        { "flt_cutoff", 1.2f, 3 },
        { "flt_reso", 0.5f, 1 },
        { "flt_drive", 0.0f, 0 },
        { "master", 0.0f, 0 },        // no modulation destination at all
    };
    for (const auto& c : cases)
    {
        int count = -1;
        EXPECT_NEAR (ui::modulationSum (tree, indexOf (c.id), count), c.sum, 1e-6f) << c.id;
        EXPECT_EQ (count, c.count) << c.id;
    }

    int count = -1;
    // Indices outside the table give 0 and still set the count to 0.
    EXPECT_EQ (ui::modulationSum (tree, -1, count), 0.0f);
    EXPECT_EQ (count, 0);
    EXPECT_EQ (ui::modulationSum (tree, numParameters, count), 0.0f);
    EXPECT_EQ (count, 0);
}

TEST (DestinationChoice, InvertsTheDestinationTable)
{
    const auto& table = modDestinationTable();
    int destinations = 0;
    for (int index = 0; index < numParameters; ++index)
    {
        const int entry = destinationChoice (index);
        if (entry < 0)
        {
            EXPECT_FALSE (parameterTable()[(size_t) index].modulatable) << index;
            continue;
        }
        ++destinations;
        ASSERT_GE (entry, 1);
        EXPECT_EQ (table[(size_t) entry], index);
    }
    // Table entry 0 names no parameter, so the table holds one entry more than there are
    // destinations.
    EXPECT_EQ (destinations, (int) table.size() - 1);
    EXPECT_EQ (destinationChoice (-5), -1);
    EXPECT_EQ (destinationChoice (numParameters), -1);
}
} // namespace
