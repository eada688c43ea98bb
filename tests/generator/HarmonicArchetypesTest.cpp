/*
 * Tests for the pad, chord, stab, keys, bell and FX archetype makers. Each ScriptedCase passes
 * runScriptedCase a maker, a Script listing the recipe's draws in order, the category expected
 * back, the numeric and text values expected in the patch, the ids that must stay unset, and a row
 * of four names. Expected cutoffs already include the halving that dark 1 causes. The width test
 * instead calls the makers directly and reads osc_a_unison.
 */
#include "tests/generator/ArchetypeScript.h"

// Pad, chord, stab, keys, bell and effect archetypes: each case scripts the recipe's draws in their
// listed order. The profile has dark 1 (scaled cutoffs are halved) and width 0.5.

TEST (HarmonicArchetypes, DrawsLandWhereTheRecipeSays)
{
    using namespace sv;
    // For example, the pad must leave voice_mode and lfo1_div unset, and the chord must leave
    // mod8_src unset, whatever they draw.
    const ScriptedCase cases[] = {
        { "pad", archetypePad,
          Script().i (2, 4).r (0.25).r (0.5).r (0.75).r (0.125).r (0.375).r (0.625).r (0.875).i (1, 3).r (0.0625)
              .i (3, 4), "Pad",
          { { "osc_b_oct", -1 }, { "osc_a_detune", 0.2125 }, { "osc_b_detune", 0.14875 }, { "osc_a_unison", 6 },
            { "osc_b_unison", 4 }, { "lfo1_rate", 0.31 }, { "lfo2_rate", 0.1953 }, { "flt_cutoff", 643.75 },
            { "env1_release", 2.8125 }, { "env2_release", 2.8125 }, { "env1_attack", 1.675 },
            { "env2_attack", 2.5125 }, { "osc_b_pos", 0.8 }, { "osc_a_pos", 0.05 }, { "rev_predelay", 25 },
            { "rev_damp", 7000 }, { "mod3_amt", 0.12 } },
          { { "osc_b_table", "vowels" }, { "osc_a_table", "sync" }, { "lfo2_shape", "triangle" },
            { "mod1_dst", "osc_b_pos" }, { "mod2_src", "lfo2" }, { "mod9_dst", "rev_mix" } },
          { "voice_mode", "lfo1_div" }, { "Bright", "Motion", "Width", "Air" } },
        { "chord", archetypeChord,
          Script().r (0.25).r (0.5).i (1, 3).r (0.75).r (0.125).r (0.5), "Chord",
          { { "mod6_amt", 0.375 }, { "mod7_amt", 0.3 }, { "osc_a_pos", 0.7 }, { "flt_cutoff", 4125 },
            { "osc_a_detune", 0.23125 }, { "osc_a_unison", 8 }, { "osc_b_unison", 4 }, { "osc_b_oct", 1 },
            { "osc_b_level", 0.4 }, { "env1_attack", 0.01 }, { "env1_release", 0.5 }, { "flt_reso", 0.15 },
            { "lfo1_rate", 2 }, { "lfo1_sync", 1 }, { "cmp_amount", 0.5 }, { "dly_mix", 0.15 } },
          { { "osc_a_table", "harmonic_sweep" }, { "lfo1_shape", "saw_up" }, { "lfo1_div", "1_4" },
            { "mod1_src", "env2" }, { "mod4_dst", "osc_b_level" }, { "mod6_dst", "osc_a_level" },
            { "mod7_dst", "osc_b_level" }, { "cmp_mode", "ott" } },
          { "mod8_src" }, { "Bright", "Morph", "Width", "" } },
        { "stab", archetypeStab,
          Script().r (0.25).i (1, 3).r (0.5).r (0.75).r (0.125).r (0.375).i (3, 4).r (0.625).i (3, 4), "Stab",
          { { "env1_release", 0.2 }, { "osc_b_oct", 2 }, { "env2_decay", 0.18 }, { "mod1_amt", 0.4 },
            { "flt_cutoff", 275 }, { "osc_a_detune", 0.2125 }, { "osc_a_unison", 5 }, { "osc_a_pos", 0.7 } },
          { { "osc_a_table", "harmonic_sweep" }, { "dly_div", "1_8" } },
          { "voice_mode" }, { "Bright", "Morph", "Width", "" } },
        { "keys", archetypeKeys,
          Script().r (0.25).r (0.5).r (0.75).r (0.125).r (0.375), "Keys",
          { { "env1_sustain", 0.175 }, { "osc_b_level", 0.25 }, { "osc_a_pos", 0.325 }, { "env1_decay", 0.975 },
            { "flt_cutoff", 875 }, { "lfo1_rate", 4.5 }, { "osc_b_oct", 1 }, { "osc_a_rand_phase", 0 },
            { "pha_mix", 0.25 } },
          { { "mod1_src", "velocity" }, { "mod2_src", "env2" }, { "mod3_src", "modwheel" },
            { "mod3_dst", "osc_a_fine" }, { "mod4_src", "macro1" }, { "mod5_src", "macro2" } },
          { "mod6_src" }, { "Tine", "Bright", "", "" } },
        { "bell", archetypeBell,
          Script().i (1, 5).r (0.25).i (1, 3).r (0.5).r (0.75).i (1, 2).r (0.125), "Bell",
          { { "osc_b_semi", 7 }, { "osc_b_pos", 0.15 }, { "flt_cutoff", 4250 }, { "env1_decay", 1.975 },
            { "env1_release", 1.3825 }, { "osc_b_oct", 2 }, { "osc_a_pos", 0.0625 }, { "dly_tone", 6000 } },
          { { "osc_b_table", "harmonic_sweep" }, { "osc_a_table", "harmonic_sweep" }, { "mod2_dst", "osc_b_level" } },
          {}, { "Shimmer", "Tone", "", "" } },
    };
    // All comparisons happen inside runScriptedCase.
    for (const auto& c : cases)
        runScriptedCase (c);
}

TEST (HarmonicArchetypes, FxChoosesItsVariantByOneDraw)
{
    using namespace sv;
    // The first draw picks the variant: 0.25 gives the rising sweep, 0.5 the pitch drop and 0.75
    // the filter sweep. Their scripts then need five, three and two draws. In both rising cases
    // env2_attack is twice env1_attack (4.75 against 2.375, and 9.99994 against 4.99997). The
    // sweep's rate lands on the nearest division at 128 BPM: 0.1125 on 4bar and 0.26875 on 2bar.
    const ScriptedCase cases[] = {
        { "rising sweep", archetypeFx, Script().r (0.25).r (0.5).i (2, 3).r (0.75).r (0.125), "FX",
          { { "flt_cutoff", 425 }, { "mod1_amt", 0.45 }, { "mod2_amt", 0.45 }, { "env1_attack", 2.375 },
            { "env2_attack", 4.75 }, { "osc_a_unison", 8 }, { "mod5_amt", 0.05 }, { "rev_decay", 6 } },
          { { "osc_a_table", "pulse" }, { "mod4_dst", "osc_a_pos" }, { "dly_div", "1_4" } },
          {}, { "Tension", "", "", "" } },
        { "rising sweep at its longest", archetypeFx, Script().r (0).r (0).i (0, 3).r (0).r (0.99999), "FX",
          { { "env1_attack", 4.99997 }, { "env2_attack", 9.99994 } }, { { "osc_a_table", "sync" } } },
        { "pitch drop", archetypeFx, Script().r (0.5).r (0.25).r (0.75), "FX",
          { { "mod1_amt", 0.35 }, { "env1_decay", 4.125 }, { "env2_decay", 4.125 }, { "flt_cutoff", 16000 },
            { "mod2_amt", 0.4 }, { "mod3_amt", -0.3 } },
          { { "mod1_dst", "osc_a_semi" } },
          { "osc_b_on", "osc_b_table", "lfo1_rate" }, { "Tone", "", "", "" } },
        { "slow filter sweep locks to four bars", archetypeFx, Script().r (0.75).r (0.25), "FX",
          { { "lfo1_rate", 0.1125 }, { "lfo1_sync", 1 }, { "osc_b_oct", 2 }, { "osc_a_unison", 16 },
            { "flt_cutoff", 1200 } },
          { { "lfo1_div", "4bar" }, { "flt_type", "svf_bp" } },
          {}, { "Sweep", "", "", "" } },
        { "faster filter sweep takes the nearest division at 128 BPM", archetypeFx, Script().r (0.875).r (0.875), "FX",
          { { "lfo1_rate", 0.26875 } }, { { "lfo1_div", "2bar" } } },
    };
    for (const auto& c : cases)
        runScriptedCase (c);

    // The variant thresholds are strict: the smallest draw at or above 0.45 already builds the drop,
    // and the same at 0.7 builds the filter sweep.
    struct Edge { double u; bool osc_b; bool lfo; };
    const Edge edges[] = {
        { 0.45 - 0x1.0p-53, true, true }, { 0.45, false, false }, { 0.7 - 0x1.0p-53, false, false }, { 0.7, true, true },
    };
    for (const auto& e : edges)
    {
        // The remaining draws fill in for whichever variant is built.
        auto rng = Script().r (e.u).r (0.5).i (0, 3).r (0.5).r (0.5).rand();
        // The maker returns a pair; only the patch in first is checked.
        const auto patch = archetypeFx (rng, testProfile()).first;
        EXPECT_EQ (patch.values.count ("osc_b_on") != 0, e.osc_b) << e.u;
        EXPECT_EQ (patch.values.count ("lfo1_rate") != 0, e.lfo) << e.u;
    }
}

TEST (HarmonicArchetypes, PadAndChordVoicesFollowTheGenreWidth)
{
    using namespace sv;
    struct Row { Maker maker; double width; int lowest, highest; };
    // Width moves only the top of the unison range: the pad gives 4–5 at width 0 and 4–11 at width
    // 1, and the chord gives 5–8 and 5–14.
    const Row rows[] = {
        { archetypePad, 0.0, 4, 5 }, { archetypePad, 1.0, 4, 11 },
        { archetypeChord, 0.0, 5, 8 }, { archetypeChord, 1.0, 5, 14 },
    };
    for (const auto& row : rows)
    {
        const bool pad = row.maker == archetypePad;
        // All-zero draws give the fewest voices.
        const Script low = pad ? Script().i (0, 4).r (0).r (0).r (0).r (0).r (0).r (0).r (0).i (0, 3).r (0).i (0, 4)
                               : Script().r (0).r (0).i (0, 3).r (0).r (0).r (0);
        // The 0.999 sits at the draw that sets the voice count; the other draws stay at mid
        // values.
        const Script high = pad ? Script().i (0, 4).r (0.5).r (0.999).r (0.5).r (0.5).r (0.5).r (0.5).r (0.5).i (0, 3)
                                      .r (0.5).i (0, 4)
                                : Script().r (0.5).r (0.5).i (0, 3).r (0.5).r (0.5).r (0.999);
        auto lowRand = low.rand();
        auto highRand = high.rand();
        EXPECT_EQ (row.maker (lowRand, testProfile (1.0, 0.5, row.width)).first.get ("osc_a_unison", 0), row.lowest);
        EXPECT_EQ (row.maker (highRand, testProfile (1.0, 0.5, row.width)).first.get ("osc_a_unison", 0), row.highest);
    }
}
