/*
 * Tests the patch record P, a byte-ordered map from parameter id to a number or a text, with a
 * routing count and four macro labels. The tests cover plain writes and reads, the on test, and
 * routing slots filled in order up to 32 with amounts rounded to four places. They also cover
 * macros, which set a label and a value and add routings, and the standard and automatic macro
 * helpers built on them.
 */
#include "generator/Patch.h"
#include "tests/generator/PatchChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using sv::P;

namespace
{
} // namespace

TEST (PatchRecord, StartsEmptyAndIteratesIdsByteWise)
{
    P p;
    EXPECT_TRUE (p.values.empty());
    EXPECT_EQ (p.modCount, 0);
    for (const auto& name : p.macroNames)
        EXPECT_TRUE (name.empty());

    // Each set returns the record, so the calls chain.
    p.set ("mod1_src", "env1").set ("b", 2).set ("mod10_src", "env2").set ("B", 1).set ("a", 0.5);
    std::vector<std::string> ids;
    for (const auto& entry : p.values)
        ids.push_back (entry.first);
    // The order is by byte: 'B' (0x42) sorts before 'a', and "mod10_src" before "mod1_src" because
    // '0' is below '_'.
    EXPECT_EQ (ids, (std::vector<std::string> { "B", "a", "b", "mod10_src", "mod1_src" }));
}

TEST (PatchRecord, SetReplacesTheWholeValue)
{
    P p;
    p.set ("osc_a_table", "sine");
    EXPECT_FALSE (p.isOn ("osc_a_table"));
    // A text value is not a number, so get falls back just as it does for a missing id.
    EXPECT_EQ (p.get ("osc_a_table", 7.5), 7.5);   // a text reads as the fallback

    p.set ("osc_a_table", 0.75);
    EXPECT_FALSE (p.values.at ("osc_a_table").isText);
    // Writing a number replaces the value whole, clearing the earlier text.
    EXPECT_TRUE (p.values.at ("osc_a_table").text.empty());
    EXPECT_EQ (p.get ("osc_a_table", 7.5), 0.75);
    EXPECT_EQ (p.get ("missing", -1.0), -1.0);
}

TEST (PatchRecord, IsOnNeedsANumberAboveOneHalf)
{
    P p;
    // isOn is strictly above one half: 0.5 fails, 0.5000001 passes. A text fails even when it
    // reads "1".
    p.set ("x", 0.5).set ("y", 0.5000001).set ("z", 1).set ("t", "1");
    EXPECT_FALSE (p.isOn ("x"));
    EXPECT_TRUE (p.isOn ("y"));
    EXPECT_TRUE (p.isOn ("z"));
    EXPECT_FALSE (p.isOn ("t"));
    EXPECT_FALSE (p.isOn ("absent"));
}

TEST (PatchRecord, ModRoundsAmountsHalfAwayFromZero)
{
    struct Case { double amount, stored; };
    // Rounding is to four places, half away from zero. 0.123456 × 10000 = 1234.56 rounds to 1235,
    // giving 0.1235; -0.00005 goes to -0.0001; 0.99996 becomes 1.0.
    const Case cases[] = {
        { 0.123456, 0.1235 }, { -0.00005, -0.0001 }, { 0.99996, 1.0 }, { 3.9506, 3.9506 },
        { -0.123449, -0.1234 }, { 0.00004, 0.0 }, { -2.5, -2.5 },   // not clamped
    };
    P p;
    int k = 0;
    for (const auto& c : cases)
    {
        p.mod ("lfo1", "flt_cutoff", c.amount);
        // Each mod call takes the next free slot, so k follows the slot number it just filled.
        ++k;
        EXPECT_EQ (p.values.at ("mod" + std::to_string (k) + "_amt").number, c.stored) << c.amount;
    }
    EXPECT_EQ (p.modCount, k);
}

TEST (PatchRecord, ModFillsSlotsInOrderAndDropsThe33rd)
{
    P p;
    for (int i = 1; i <= 32; ++i)
        p.mod ("env" + std::to_string (1 + i % 2), "osc_a_pos", i / 100.0);
    EXPECT_EQ (p.modCount, 32);
    EXPECT_EQ (choiceTextOf (p, "mod1_src"), "env2");
    EXPECT_EQ (choiceTextOf (p, "mod1_dst"), "osc_a_pos");
    EXPECT_EQ (choiceTextOf (p, "mod32_src"), "env1");
    EXPECT_EQ (p.values.at ("mod32_amt").number, 0.32);

    const auto before = p.values;
    // With all 32 slots used the call is dropped whole: no id is added and the count stays.
    p.mod ("lfo2", "flt_cutoff", 0.5);
    EXPECT_EQ (p.modCount, 32);
    EXPECT_EQ (p.values, before);
}

TEST (PatchRecord, MacroLabelsSetsAndRoutes)
{
    P p;
    // Macro numbers count from 1 while macroNames counts from 0. Each destination adds one routing
    // from "macro2".
    p.macro (2, "Tone", 0.7, { { "flt_cutoff", 0.3 }, { "osc_a_pos", -0.25 } });
    EXPECT_EQ (p.macroNames[1], "Tone");
    EXPECT_TRUE (p.macroNames[0].empty());
    EXPECT_EQ (p.get ("macro2", -1.0), 0.7);
    EXPECT_EQ (p.modCount, 2);
    EXPECT_EQ (choiceTextOf (p, "mod1_src"), "macro2");
    EXPECT_EQ (choiceTextOf (p, "mod1_dst"), "flt_cutoff");
    EXPECT_EQ (choiceTextOf (p, "mod2_src"), "macro2");
    EXPECT_EQ (choiceTextOf (p, "mod2_dst"), "osc_a_pos");
    EXPECT_EQ (p.values.at ("mod2_amt").number, -0.25);

    // Out-of-range macro numbers change nothing.
    const auto before = p.values;
    // Only macros 1 to 4 exist; 0 and 5 add neither values nor routings.
    p.macro (0, "Zero", 1.0, { { "flt_cutoff", 0.1 } });
    p.macro (5, "Five", 1.0, { { "flt_cutoff", 0.1 } });
    EXPECT_EQ (p.values, before);
    EXPECT_EQ (p.modCount, 2);
}

TEST (PatchRecord, MacroKeepsLabelAndValueWhenSlotsAreExhausted)
{
    P p;
    for (int i = 0; i < 32; ++i)
        p.mod ("lfo1", "osc_a_pos", 0.1);
    // The label and value are written even though the routing finds no free slot.
    p.macro (3, "Late", 0.2, { { "flt_cutoff", 0.4 } });
    EXPECT_EQ (p.macroNames[2], "Late");
    EXPECT_EQ (p.get ("macro3", -1.0), 0.2);
    EXPECT_EQ (p.modCount, 32);
    EXPECT_EQ (choiceTextOf (p, "mod32_src"), "lfo1");
}

TEST (PatchRecord, StandardMacrosUseSlotsOneToThree)
{
    P p;
    // Bright routes to the cutoff with the first amount and Morph to the given target. Width
    // always goes to osc_a_detune; here both later routings read 0.4.
    p.standardMacros (0.25, "osc_b_level", 0.4);
    EXPECT_EQ (p.macroNames[0], "Bright");
    EXPECT_EQ (p.macroNames[1], "Morph");
    EXPECT_EQ (p.macroNames[2], "Width");
    EXPECT_TRUE (p.macroNames[3].empty());
    // Amounts are kept as text and read back with stod, so they compare against the same double
    // literals the writer was given.
    const char* expected[3][3] = { { "macro1", "flt_cutoff", "0.25" },
                                   { "macro2", "osc_b_level", "0.4" },
                                   { "macro3", "osc_a_detune", "0.4" } };
    for (int k = 0; k < 3; ++k)
    {
        const std::string prefix = "mod" + std::to_string (k + 1);
        EXPECT_EQ (choiceTextOf (p, prefix + "_src"), expected[k][0]);
        EXPECT_EQ (choiceTextOf (p, prefix + "_dst"), expected[k][1]);
        EXPECT_EQ (p.values.at (prefix + "_amt").number, std::stod (expected[k][2]));
        // Each standard macro starts at value 0, and macro 4 is left unwritten.
        EXPECT_EQ (p.get ("macro" + std::to_string (k + 1), -1.0), 0.0);
    }
    EXPECT_EQ (p.values.count ("macro4"), 0u);
}

TEST (PatchRecord, AutoSpaceMacroGivesMacroFourAUse)
{
    {
        P p;
        p.set ("rev_on", 1).set ("dly_on", 1).set ("dist_on", 1);
        // With reverb and delay on, the helper builds Space from their mixes and ignores the
        // distortion.
        p.autoSpaceMacro();
        EXPECT_EQ (p.macroNames[3], "Space");
        EXPECT_EQ (p.modCount, 2);
        EXPECT_EQ (choiceTextOf (p, "mod1_dst"), "rev_mix");
        EXPECT_EQ (p.values.at ("mod1_amt").number, 0.35);
        EXPECT_EQ (choiceTextOf (p, "mod2_dst"), "dly_mix");
        EXPECT_EQ (p.values.at ("mod2_amt").number, 0.3);
        EXPECT_EQ (choiceTextOf (p, "mod2_src"), "macro4");
    }
    {
        P p;
        // Reverb set to 0 counts as off, so only the delay gets a routing.
        p.set ("dly_on", 1).set ("rev_on", 0);
        p.autoSpaceMacro();
        EXPECT_EQ (p.macroNames[3], "Space");
        EXPECT_EQ (p.modCount, 1);
        EXPECT_EQ (choiceTextOf (p, "mod1_dst"), "dly_mix");
    }
    {
        P p;
        p.set ("dist_on", 1);
        p.autoSpaceMacro();
        // With no reverb or delay, a distortion turns macro 4 into Dirt on the drive instead.
        EXPECT_EQ (p.macroNames[3], "Dirt");
        EXPECT_EQ (choiceTextOf (p, "mod1_dst"), "dist_drive");
        EXPECT_EQ (p.values.at ("mod1_amt").number, 0.4);
    }
    {
        P p;
        p.set ("rev_on", 1);
        // A label already on macro 4 is kept, and no routing is added.
        p.macro (4, "Air", 0.0, {});
        p.autoSpaceMacro();
        EXPECT_EQ (p.macroNames[3], "Air");
        EXPECT_EQ (p.modCount, 0);
    }
    {
        P p;
        // The on test needs a number, so the text leaves macro 4 unlabelled and unset.
        p.set ("rev_on", "on");   // a text is not "on"
        p.autoSpaceMacro();
        EXPECT_TRUE (p.macroNames[3].empty());
        EXPECT_EQ (p.values.count ("macro4"), 0u);
    }
}
