/*
 * Each bass archetype is fed scripted outputs, so every parameter's expected value can be worked
 * out by hand from the draw order. For each case, runScriptedCase builds the patch, checks the
 * category and requires the script to be consumed exactly. It then compares numbers, texts, ids
 * that must be absent and, when given, all four macro names. The second test feeds all-maximal and
 * all-minimal outputs to show which makers scale their cutoff by darkness and where the scaled
 * cutoff stops falling.
 */
#include "tests/generator/ArchetypeScript.h"

// Each case scripts the recipe's draws in their listed order and checks where every drawn value
// lands. The profile has dark 1 (scaled cutoffs are halved) and grit 0.5.

TEST (BassArchetypes, DrawsLandWhereTheRecipeSays)
{
    using namespace sv;
    // Each r adds two outputs and each i adds one, so every script length equals the recipe's draw
    // count. The legato sub, for example, takes 5 × 2 + 1 = 11, matching the sweep table. In the
    // acid case, r (0.25) gives a raw cutoff of 200 + 0.25 × 400 = 300, which dark 1 halves to
    // 150. The coin case feeds exactly 0.5 to the chance draw and expects no voice_mode, so the
    // chance succeeds only strictly below one half.
    const ScriptedCase cases[] = {
        { "sub with legato", archetypeSub,
          Script().r (0.25).r (0.5).r (0.75).i (3, 4).r (0.25).r (0.5), "Bass",
          { { "flt_cutoff", 337.5 }, { "env1_release", 0.095 }, { "flt_drive", 0.425 }, { "osc_a_pos", 0.2 },
            { "glide", 0.025 }, { "osc_a_oct", -1 }, { "eq_low", 2 }, { "flt_keytrack", 0.3 } },
          { { "voice_mode", "legato" }, { "flt_type", "ladder_lp24" }, { "mod1_dst", "flt_drive" },
            { "mod2_dst", "osc_a_pos" }, { "mod3_dst", "flt_cutoff" } },
          {}, { "Grit", "Tone", "", "" } },
        { "sub coin at exactly one half is not taken", archetypeSub,
          Script().r (0.25).r (0.5).r (0.75).i (0, 4).r (0.5), "Bass",
          { { "osc_a_pos", 0.0 } }, {}, { "voice_mode", "glide" } },
        { "808", archetype808,
          Script().i (2, 4).r (0.25).r (0.5).r (0.75), "Bass",
          { { "osc_a_pos", 0.1 }, { "flt_drive", 0.275 }, { "mod1_amt", 0.09 }, { "env1_decay", 1.975 },
            { "flt_cutoff", 1400 }, { "glide", 0.06 }, { "dist_drive", 0.25 } },
          { { "mod1_src", "env2" }, { "mod1_dst", "osc_a_semi" }, { "voice_mode", "mono" }, { "dist_mode", "soft" },
            { "mod2_src", "macro1" }, { "mod3_src", "macro3" }, { "mod4_dst", "flt_cutoff" } },
          { "macro2" }, { "Drive", "", "Tone", "" } },
        { "reese", archetypeReese,
          Script().r (0.25).i (2, 4).r (0.5).r (0.75).r (0.125).r (0.375).r (0.625), "Bass",
          { { "osc_a_pos", 0.45 }, { "flt_reso", 0.25 }, { "flt_drive", 0.5375 }, { "lfo1_rate", 0.22 },
            { "osc_a_detune", 0.31875 }, { "osc_b_detune", 0.19125 }, { "flt_cutoff", 575 }, { "lfo1_sync", 0 },
            { "osc_a_unison", 4 }, { "osc_b_pos", 2.0 / 3.0 }, { "osc_b_oct", -1 }, { "cmp_amount", 0.35 } },
          { { "osc_a_table", "pulse" }, { "voice_mode", "legato" }, { "mod1_dst", "flt_cutoff" },
            { "mod2_dst", "osc_a_detune" }, { "mod4_dst", "osc_a_pos" }, { "dist_mode", "tube" } },
          { "lfo1_div" }, { "Bright", "Morph", "Width", "" } },
        { "wobble", archetypeWobble,
          Script().i (3, 4).r (0.25).r (0.5).r (0.75).r (0.125).i (3, 5).r (0.375).i (1, 4).i (2, 5), "Bass",
          { { "flt_drive", 0.40625 }, { "flt_reso", 0.4 }, { "mod1_amt", 0.4375 }, { "flt_cutoff", 206.25 },
            { "osc_a_pos", 0.4625 }, { "lfo1_rate", 4.7 }, { "lfo1_sync", 1 }, { "lfo1_retrig", 1 },
            { "mod2_amt", 0.25 }, { "osc_b_oct", -1 } },
          { { "flt_type", "svf_bp" }, { "lfo1_shape", "saw_down" }, { "osc_a_table", "sync" }, { "lfo1_div", "1_8" },
            { "voice_mode", "mono" }, { "mod7_src", "macro4" }, { "mod7_dst", "dist_drive" } },
          {}, { "Depth", "Morph", "Growl", "Dirt" } },
        { "growl", archetypeGrowl,
          Script().i (2, 3).r (0.25).r (0.5).r (0.75).i (4, 5).i (2, 5).i (0, 5).i (2, 3), "Bass",
          { { "flt_drive", 0.4 }, { "osc_a_pos", 0.4 }, { "flt_cutoff", 825 }, { "lfo1_rate", 1.2 },
            { "lfo2_rate", 2.4 }, { "flt_reso", 0.6 }, { "osc_b_pos", 0.5 } },
          { { "osc_b_table", "pulse" }, { "flt_type", "formant" }, { "lfo1_shape", "sample_hold" },
            { "lfo1_div", "1_2" }, { "lfo2_shape", "sample_hold" }, { "lfo2_div", "1_4" },
            { "osc_a_table", "harmonic_sweep" }, { "mod3_src", "lfo2" }, { "mod3_dst", "osc_b_pos" },
            { "dist_mode", "fold" } },
          {}, { "Talk", "Filth", "Formant", "Dirt" } },
        { "acid", archetypeAcid,
          Script().i (2, 3).i (2, 3).r (0.25).r (0.5).r (0.75).r (0.125).r (0.375), "Bass",
          { { "osc_a_oct", 0 }, { "osc_a_pos", 1 }, { "flt_cutoff", 150 }, { "mod1_amt", 0.425 },
            { "env2_decay", 0.2825 }, { "flt_drive", 0.265625 }, { "flt_reso", 0.68875 }, { "mod2_amt", 0.15 },
            { "dly_mix", 0.14 }, { "dly_tone", 3500 } },
          { { "dly_div", "1_16d" }, { "mod2_src", "velocity" }, { "voice_mode", "legato" } },
          {}, { "Cutoff", "Squelch", "Saw/Sq", "Dirt" } },
        { "acid, low octave", archetypeAcid,
          Script().i (0, 3).i (0, 3).r (0).r (0).r (0).r (0).r (0), "Bass",
          { { "osc_a_oct", -1 }, { "osc_a_pos", 2.0 / 3.0 }, { "flt_cutoff", 100 }, { "flt_reso", 0.55 } }, {} },
        { "organ", archetypeOrgan,
          Script().r (0.25).r (0.5).r (0.75).r (0.125).i (1, 2), "Bass",
          { { "flt_cutoff", 1812.5 }, { "env1_sustain", 0.15 }, { "env1_decay", 0.4125 }, { "osc_b_level", 0.2375 },
            { "osc_b_oct", 1 }, { "osc_a_oct", -1 }, { "rev_mix", 0.1 } },
          { { "flt_type", "svf_lp" } }, { "voice_mode", "dist_on" }, { "Drawbar", "Bright", "", "" } },
        { "logdrum", archetypeLogDrum,
          Script().r (0.25).r (0.5).r (0.75).r (0.25), "Bass",
          { { "flt_reso", 0.325 }, { "flt_cutoff", 950 }, { "env1_decay", 0.575 }, { "mod1_amt", 0.1925 },
            { "mod2_amt", 0.1925 }, { "mod3_amt", 0.2 } },
          { { "mod1_dst", "osc_a_semi" }, { "mod2_dst", "osc_b_semi" }, { "mod3_dst", "flt_cutoff" },
            { "osc_b_table", "harmonic_sweep" } },
          { "voice_mode" }, { "Knock", "Woody", "Grit", "" } },
        { "pluckbass", archetypePluckBass,
          Script().r (0.25).r (0.5).r (0.75).r (0.125).r (0.375).i (2, 3).i (1, 2), "Bass",
          { { "env1_decay", 0.275 }, { "flt_reso", 0.3 }, { "env2_decay", 0.245 }, { "mod1_amt", 0.275 },
            { "flt_cutoff", 209.375 }, { "osc_a_pos", 0.5 }, { "osc_a_oct", -1 }, { "env1_release", 0.25 },
            { "osc_a_unison", 1 }, { "osc_a_detune", 0.2 } },
          { { "osc_a_table", "pulse" } }, { "osc_b_on", "osc_b_table", "dly_on", "rev_on", "voice_mode" },
          { "Snap", "Morph", "Body", "" } },
    };
    // Each case runs under its own trace name, so one failing case does not hide the others.
    for (const auto& c : cases)
        runScriptedCase (c);
}

TEST (BassArchetypes, OnlyTheFixedKnocksIgnoreDarkness)
{
    using namespace sv;
    // All-maximal draws: the raw cutoff is just under the top of each range.
    const std::vector<std::uint32_t> high (64, 0xFFFFFFFFu);
    // The bright column is the cutoff expected at dark 0, and the dark column the cutoff expected
    // at dark 1.
    struct Row { Maker maker; double bright, dark; };
    // The 808 and the log drum give 1400 at both ends. The sub and acid maxima of about 1200 and
    // 600 are multiplied by √2 at dark 0 and halved at dark 1.
    const Row rows[] = {
        { archetype808, 1400, 1400 },
        { archetypeLogDrum, 1400, 1400 },
        { archetypeSub, 1200 * std::sqrt (2.0), 600 },
        { archetypeAcid, 600 * std::sqrt (2.0), 300 },
    };
    for (const auto& row : rows)
    {
        // Each build needs fresh engines because drawing consumes outputs from the front. The 64
        // outputs cover the largest recipe here, the acid's 12.
        auto a = Rand::scripted (high);
        auto b = Rand::scripted (high);
        // The tolerance absorbs the raw draw landing just under the top of its range rather than
        // on it.
        EXPECT_NEAR (row.maker (a, testProfile (0.0)).first.get ("flt_cutoff", 0), row.bright, 1e-3);
        EXPECT_NEAR (row.maker (b, testProfile (1.0)).first.get ("flt_cutoff", 0), row.dark, 1e-3);
    }

    // The scaled cutoff never falls below 80 Hz.
    const Script lowest = Script().i (0, 3).i (0, 3).r (0).r (0).r (0).r (0).r (0);
    auto low = lowest.rand();
    Profile veryDark = testProfile (1.0);
    // r (0) puts the raw cutoff at 200, the bottom of its range, and dark 1 halves that to 100.
    EXPECT_EQ (archetypeAcid (low, veryDark).first.get ("flt_cutoff", 0), 100.0);
    veryDark.dark = 3.0;
    auto low2 = lowest.rand();
    // Dark 3 would scale 200 below 80, so the floor decides the result.
    EXPECT_EQ (archetypeAcid (low2, veryDark).first.get ("flt_cutoff", 0), 80.0);
}
