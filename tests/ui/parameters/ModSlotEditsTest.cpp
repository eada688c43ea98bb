/*
 * Tests ui::addModulation and ui::clearModulation on the processor's modulation slots. Each slot
 * is three parameters (source, destination and amount) at modSlot1 + modSlotStride * slot.
 * addModulation writes a route into the first slot whose source is none and returns that slot's
 * index, or -1 when it writes nothing. GestureCounter records begin, end and change events per
 * parameter, so the tests can check both how many writes happen and in what order.
 */
#include "core/ModSource.h"
#include "ui/parameters/ModSlotEdits.h"
#include "tests/ui/support/GestureCounter.h"
#include "tests/ui/support/ProcessorFixture.h"

#include <vector>

namespace
{
struct ModSlotEdits : uitest::ProcessorFixture
{
    struct Slot
    {
        float source, destination, amount;
    };

    Slot slot (int s) const
    {
        return { slotValue (s, ParamIndex::modSrc), slotValue (s, ParamIndex::modDst), slotValue (s, ParamIndex::modAmt) };
    }

    void setSlot (int s, Slot values)
    {
        // allSlots reads 3 * numModSlots values from modSlot1, one per field of every slot.
        const int base = ParamIndex::modSlot1 + ParamIndex::modSlotStride * s;
        set (base + ParamIndex::modSrc, values.source);
        set (base + ParamIndex::modDst, values.destination);
        set (base + ParamIndex::modAmt, values.amount);
    }

    std::vector<float> allSlots() const
    {
        std::vector<float> values;
        for (int i = ParamIndex::modSlot1; i < ParamIndex::modSlot1 + 3 * ParamIndex::numModSlots; ++i)
            values.push_back (raw (i));
        return values;
    }
};

void expectSlot (const ModSlotEdits::Slot& actual, float source, float destination, float amount, const char* what)
{
    EXPECT_EQ (actual.source, source) << what;
    EXPECT_EQ (actual.destination, destination) << what;
    EXPECT_NEAR (actual.amount, amount, 1e-6f) << what;
}

// A free slot is decided by its source alone: a leftover destination or amount does not make a
// slot busy, but a source with amount 0 does. The new route is stored with destination 1 and an
// amount of 0.35.
TEST_F (ModSlotEdits, ARouteTakesTheFirstSlotWhoseSourceIsNone)
{
    const int oscAPos = destinationChoice (indexOf ("osc_a_pos"));
    ASSERT_EQ (oscAPos, 1);

    struct Case
    {
        const char* name;
        Slot slot0;          // what slot 0 holds before the drop
        int expectedSlot;
    };
    const Case cases[] = {
        { "empty matrix", { 0, 0, 0 }, 0 },
        { "leftover destination and amount still count as free", { 0, 7, 0.8f }, 0 },
        { "a source with amount 0 is in use", { 13, 9, 0.0f }, 1 },
    };
    for (const auto& c : cases)
    {
        setSlot (0, c.slot0);
        // Slot 1 is cleared so that the third case always has a free slot right after slot 0.
        setSlot (1, { 0, 0, 0 });
        EXPECT_EQ (ui::addModulation (tree, modLfo1, oscAPos), c.expectedSlot) << c.name;
        expectSlot (slot (c.expectedSlot), 5, 1, 0.35f, c.name);
        // The busy slot 0 must keep its old contents.
        if (c.expectedSlot == 1)
            expectSlot (slot (0), 13, 9, 0.0f, c.name);
    }
}

// A route with the same source and destination as an existing one counts as present even after its
// amount has changed. When every slot has a source, a new route also writes nothing and begins no
// gesture.
TEST_F (ModSlotEdits, AnExistingRouteOrAFullMatrixWritesNothing)
{
    const int cutoff = destinationChoice (indexOf ("flt_cutoff"));
    ASSERT_EQ (ui::addModulation (tree, modEnv2, cutoff), 0);
    set (ParamIndex::modSlot1 + ParamIndex::modAmt, -0.5f);   // the user's own amount stays

    uitest::GestureCounter gestures (processor);
    const auto before = allSlots();
    EXPECT_EQ (ui::addModulation (tree, modEnv2, cutoff), -1);
    EXPECT_EQ (allSlots(), before);

    // The same source elsewhere and another source here are new routes.
    EXPECT_EQ (ui::addModulation (tree, modEnv2, cutoff + 1), 1);
    EXPECT_EQ (ui::addModulation (tree, modEnv3, cutoff), 2);

    // Giving every slot a source leaves no free slot.
    for (int s = 0; s < ParamIndex::numModSlots; ++s)
        setSlot (s, { (float) modMacro1, (float) (s + 1), 0.1f });
    gestures.reset();
    const auto full = allSlots();
    EXPECT_EQ (ui::addModulation (tree, modLfo1, cutoff), -1);
    EXPECT_EQ (allSlots(), full);
    EXPECT_EQ (gestures.total().changes, 0);
}

// The source is written last, so the slot stays free until its amount and destination are in
// place. Each of the three fields gets exactly one begin and one end.
TEST_F (ModSlotEdits, WritesAmountThenDestinationThenSourceEachAsOneGesture)
{
    uitest::GestureCounter gestures (processor);
    ASSERT_EQ (ui::addModulation (tree, modMacro2, destinationChoice (indexOf ("dly_mix"))), 0);
    const int base = ParamIndex::modSlot1;
    EXPECT_EQ (gestures.changeOrder(), (std::vector<int> { base + ParamIndex::modAmt, base + ParamIndex::modDst, base + ParamIndex::modSrc }));
    for (const int field : { ParamIndex::modSrc, ParamIndex::modDst, ParamIndex::modAmt })
    {
        EXPECT_EQ (gestures.at (base + field).begins, 1);
        EXPECT_EQ (gestures.at (base + field).ends, 1);
    }
}

// A source of none, a source index of numModSources, and destinations 0, 99 and -1 are all
// rejected.
TEST_F (ModSlotEdits, NoSourceOrNoDestinationWritesNothing)
{
    const auto before = allSlots();
    for (const auto& [source, destination] : { std::pair { 0, 1 }, { numModSources, 1 }, { modLfo1, 0 }, { modLfo1, 99 }, { modLfo1, -1 } })
        EXPECT_EQ (ui::addModulation (tree, source, destination), -1) << source << " " << destination;
    EXPECT_EQ (allSlots(), before);
}

// Clearing writes the source first, so the slot is turned off before its other fields are zeroed.
// Slot indices -1 and 32 write nothing.
TEST_F (ModSlotEdits, ClearingTurnsTheSlotOffFirst)
{
    route (4, modLfo3, "flt_reso", 0.7f);
    uitest::GestureCounter gestures (processor);
    ui::clearModulation (tree, 4);
    expectSlot (slot (4), 0, 0, 0, "cleared");
    const int base = ParamIndex::modSlot1 + 3 * 4;
    EXPECT_EQ (gestures.changeOrder(), (std::vector<int> { base + ParamIndex::modSrc, base + ParamIndex::modDst, base + ParamIndex::modAmt }));

    gestures.reset();
    ui::clearModulation (tree, -1);
    ui::clearModulation (tree, 32);
    EXPECT_EQ (gestures.total().changes, 0);
}
} // namespace
