/*
 * Tests for the lead, pluck and arp archetype makers and for the shared buildSupersaw and
 * buildPluck builders. The scripted cases go through runScriptedCase in the same way as the
 * harmonic ones, with cutoffs halved by dark 1. The width test checks how many voices the supersaw
 * gives to each oscillator. The builder test calls buildSupersaw and buildPluck directly with
 * explicit arguments and reads the pair they return: a patch and a category.
 */
#include "tests/generator/ArchetypeScript.h"

// Lead, pluck and arp archetypes: each case scripts the recipe's draws in their listed order.
// The profile has dark 1 (scaled cutoffs are halved), grit 0.5 and width 0.5.

TEST (MelodicArchetypes, DrawsLandWhereTheRecipeSays)
{
    using namespace sv;
    // Both pluck scripts are thirteen draws long. When no second oscillator is chosen, its draws
    // are still spent and its ids stay unset, so later values land in the same places. The two arp
    // cases match up to the eighth draw: 0.5 turns the arpeggiator on and draws four more values,
    // while 0.75 leaves every arp id unset.
    const ScriptedCase cases[] = {
        { "supersaw", archetypeSupersaw,
          Script().r (0.25).i (2, 4).r (0.5).r (0.75).i (3, 4).r (0.125).r (0.375).r (0.625).r (0.875).r (0.5), "Lead",
          { { "osc_a_pos", 0.625 }, { "flt_reso", 0.175 }, { "osc_b_level", 0.425 }, { "osc_b_oct", -1 },
            { "env1_release", 0.2875 }, { "env1_attack", 0.01625 }, { "flt_cutoff", 5125 },
            { "osc_a_detune", 0.396875 }, { "osc_b_detune", 0.3175 }, { "osc_a_unison", 8 }, { "osc_b_unison", 4 },
            { "mod1_amt", 0.12 }, { "mod2_amt", 0.1 }, { "dly_mix", 0.15 }, { "rev_decay", 2.8 } },
          { { "osc_a_table", "harmonic_sweep" }, { "dly_div", "1_8d" }, { "mod4_dst", "osc_b_level" },
            { "mod5_dst", "osc_a_detune" } },
          { "voice_mode" }, { "Bright", "Morph", "Width", "" } },
        { "monolead", archetypeMonoLead,
          Script().r (0.25).i (1, 3).r (0.5).i (2, 3).r (0.75).r (0.125).r (0.375).r (0.625).i (2, 3), "Lead",
          { { "flt_drive", 0.1375 }, { "osc_a_detune", 0.15 }, { "osc_a_unison", 3 }, { "mod3_amt", 0.045 },
            { "flt_reso", 0.15 }, { "flt_cutoff", 1781.25 }, { "osc_a_pos", 0.6375 }, { "glide", 0.07 },
            { "lfo1_rate", 5.2 }, { "mod1_amt", 0.15 }, { "mod2_amt", 0.08 } },
          { { "flt_type", "ladder_lp12" }, { "osc_a_table", "sync" }, { "voice_mode", "legato" },
            { "mod1_src", "env2" }, { "mod1_dst", "flt_cutoff" }, { "mod2_src", "modwheel" },
            { "mod2_dst", "osc_a_fine" }, { "mod3_src", "lfo1" }, { "mod3_dst", "osc_a_fine" },
            { "mod4_src", "macro1" }, { "mod6_src", "macro3" } },
          {}, { "Bright", "Morph", "Width", "" } },
        { "screech", archetypeScreech,
          Script().r (0.25).r (0.5).r (0.75).r (0.125).i (1, 3).r (0.375).i (0, 3), "Lead",
          { { "flt_reso", 0.275 }, { "flt_cutoff", 5500 }, { "flt_drive", 0.7375 }, { "osc_a_detune", 0.29375 },
            { "osc_b_detune", 0.29375 }, { "osc_a_unison", 5 }, { "osc_b_unison", 3 }, { "osc_a_pos", 0.525 } },
          { { "osc_a_table", "sync" }, { "flt_type", "ladder_lp12" }, { "dist_mode", "hard" } },
          { "voice_mode" }, { "Scream", "Bright", "Width", "" } },
        { "hoover", archetypeHoover,
          Script().i (1, 2).r (0.25).r (0.5).r (0.75).i (2, 3), "Lead",
          { { "osc_a_oct", -1 }, { "osc_b_oct", -2 }, { "flt_cutoff", 1687.5 }, { "mod1_amt", -0.15 },
            { "mod2_amt", -0.15 }, { "osc_a_detune", 0.75 }, { "osc_b_detune", 0.525 }, { "osc_a_unison", 9 },
            { "mod3_amt", 0.15 } },
          { { "osc_a_table", "pulse" }, { "mod1_dst", "osc_a_semi" }, { "mod2_dst", "osc_b_semi" },
            { "mod3_src", "lfo1" }, { "mod3_dst", "osc_a_pos" } },
          {}, { "Bright", "Morph", "Width", "" } },
        { "vocal", archetypeVocal,
          Script().i (3, 4).r (0.25).r (0.5).i (1, 3).r (0.75).r (0.125), "Lead",
          { { "mod1_amt", 0.2 }, { "flt_cutoff", 3000 }, { "osc_a_unison", 2 }, { "osc_a_pos", 0.675 },
            { "lfo1_rate", 2.125 }, { "lfo1_sync", 0 }, { "lfo1_retrig", 1 }, { "mod2_amt", 0.2 } },
          { { "lfo1_shape", "sample_hold" }, { "osc_a_table", "vowels" }, { "mod2_src", "env1" } },
          { "lfo1_div" }, { "Vowel", "Bright", "", "" } },
        { "brass", archetypeBrass,
          Script().r (0.25).r (0.5).r (0.75).r (0.125).i (0, 3), "Lead",
          { { "mod1_amt", 0.25 }, { "env2_attack", 0.135 }, { "flt_cutoff", 625 }, { "osc_a_detune", 0.18125 },
            { "osc_a_unison", 3 }, { "osc_b_pos", 0.3 } },
          { { "osc_b_table", "pulse" } },
          { "dly_on", "voice_mode" }, { "Bright", "Morph", "Width", "" } },
        { "pluck with a second oscillator", archetypePluck,
          Script().r (0.25).r (0.5).i (2, 3).i (2, 3).i (2, 3).r (0.75).i (3, 4).r (0.125).r (0.375).r (0.625)
              .r (0.875).r (0.0625).i (3, 4), "Pluck",
          { { "env1_release", 0.175 }, { "env1_decay", 0.75 }, { "osc_b_oct", -1 }, { "osc_b_pos", 2.0 / 3.0 },
            { "osc_a_detune", 0.2875 }, { "osc_a_unison", 5 }, { "flt_reso", 0.14375 }, { "env2_decay", 0.2 },
            { "mod1_amt", 0.4063 },   // 0.40625 rounds half away from zero
            { "flt_cutoff", 675 }, { "osc_a_pos", 0.25 }, { "osc_b_level", 0.45 }, { "rev_on", 1 },
            { "dly_mix", 0.22 } },
          { { "osc_b_table", "pulse" }, { "osc_a_table", "vowels" }, { "dly_div", "1_8d" } },
          {}, { "Snap", "Morph", "Body", "" } },
        { "pluck without a second oscillator still draws its settings", archetypePluck,
          Script().r (0.25).r (0.5).i (1, 3).i (1, 3).i (0, 3).r (0.75).i (0, 4).r (0.125).r (0.375).r (0.625)
              .r (0.875).r (0.0625).i (0, 4), "Pluck",
          { { "osc_a_unison", 1 }, { "flt_cutoff", 675 }, { "osc_a_pos", 0.25 } },
          { { "osc_a_table", "basic" } },
          { "osc_b_on", "osc_b_table", "osc_b_oct", "osc_b_pos" } },
        { "arp with the arpeggiator", archetypeArp,
          Script().r (0.25).i (1, 3).r (0.5).r (0.75).r (0.125).r (0.375).i (2, 3).r (0.5).i (4, 5).i (3, 4)
              .i (3, 4).r (0.25), "Arp",
          { { "osc_a_detune", 0.15 }, { "osc_a_unison", 2 }, { "flt_reso", 0.35 }, { "env2_decay", 0.1625 },
            { "flt_cutoff", 290.625 }, { "osc_a_pos", 0.5625 }, { "mod1_amt", 0.35 }, { "env1_decay", 0.25 },
            { "env1_release", 0.12 }, { "dly_mix", 0.28 }, { "dly_feedback", 0.45 }, { "dly_tone", 4000 },
            { "rev_mix", 0.2 }, { "arp_on", 1 }, { "arp_octaves", 3 }, { "arp_gate", 0.4625 } },
          { { "osc_a_table", "sync" }, { "dly_div", "1_16d" }, { "arp_mode", "order" }, { "arp_div", "1_16t" } },
          { "osc_b_on" }, { "Snap", "Morph", "Body", "" } },
        { "arp as a plain pluck", archetypeArp,
          Script().r (0.25).i (1, 3).r (0.5).r (0.75).r (0.125).r (0.375).i (2, 3).r (0.75), "Arp",
          { { "dly_mix", 0.28 }, { "rev_on", 1 } }, { { "dly_div", "1_16d" } },
          { "arp_on", "arp_mode", "arp_div", "arp_octaves", "arp_gate" } },
    };
    for (const auto& c : cases)
        runScriptedCase (c);
}

TEST (MelodicArchetypes, SupersawVoicesFollowTheGenreWidth)
{
    using namespace sv;
    struct Row { double width; int lowest, highest; };
    // At width 0 oscillator A spans 5 to 8 voices, and at width 1 it spans 5 to 15. Oscillator B
    // always gets half, rounded down, so 15 gives 7.
    const Row rows[] = { { 0.0, 5, 8 }, { 1.0, 5, 15 } };
    for (const auto& row : rows)
    {
        Script low;
        // Zero draws and first indices give the fewest voices.
        low.r (0).i (0, 4).r (0).r (0).i (0, 4).r (0).r (0).r (0).r (0).r (0);
        auto lowRand = low.rand();
        Script high;
        // Draws of 0.999 and last indices give the most.
        high.r (0.999).i (3, 4).r (0.999).r (0.999).i (3, 4).r (0.999).r (0.999).r (0.999).r (0.999).r (0.999);
        auto highRand = high.rand();
        const auto lowest = archetypeSupersaw (lowRand, testProfile (1.0, 0.5, row.width)).first;
        const auto highest = archetypeSupersaw (highRand, testProfile (1.0, 0.5, row.width)).first;
        EXPECT_EQ (lowest.get ("osc_a_unison", 0), row.lowest);
        EXPECT_EQ (lowest.get ("osc_b_unison", 0), 2);   // half, rounded down
        EXPECT_EQ (highest.get ("osc_a_unison", 0), row.highest);
        EXPECT_EQ (highest.get ("osc_b_unison", 0), row.highest / 2);
    }
}

TEST (MelodicArchetypes, SharedBuildersHonourTheirOptions)
{
    using namespace sv;
    // One voice still gives the second oscillator one voice.
    const auto saw = buildSupersaw (1, 0.2, 5000, 0.01, 0.5, 0, 0.3, 0.1, "basic", 0.5, "Lead").first;
    EXPECT_EQ (saw.get ("osc_b_unison", 0), 1);

    // Any category but "Bass" gets the pluck's delay and reverb.
    const auto keys = buildPluck ("basic", 0.5, 800, 0.3, 0.1, 0.2, 1, 0.2, nullptr, 1, 0, 0.3, 0.2, "Keys");
    // The category argument comes back unchanged as the second member of the pair.
    EXPECT_EQ (keys.second, "Keys");
    EXPECT_TRUE (keys.first.isOn ("dly_on"));
    EXPECT_TRUE (keys.first.isOn ("rev_on"));
    // For Bass, the table and octave arguments given for oscillator B ("pulse", -1) end up in
    // osc_b_table and osc_b_oct.
    const auto bass = buildPluck ("basic", 0.5, 800, 0.3, 0.1, 0.2, 1, 0.2, "pulse", 1, -1, 0.3, 0.2, "Bass");
    EXPECT_FALSE (bass.first.isOn ("dly_on"));
    EXPECT_EQ (bass.first.get ("osc_b_oct", 0), -1);
    EXPECT_EQ (bass.first.values.at ("osc_b_table").text, "pulse");
}
