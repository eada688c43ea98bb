/*
 * Tests the writer methods of P, which each fill a fixed group of ids for one block such as an
 * oscillator, LFO, filter, envelope or effect. They check which ids each writer adds, which
 * argument lands on which id, and the values some writers fix on their own. They also check that
 * calling a writer again replaces its values and that the ids a writer does not own are left
 * alone. The last test runs every writer and checks the result against the parameter table through
 * patchProblems.
 */
#include "generator/Patch.h"
#include "tests/generator/PatchChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using sv::P;

namespace
{
// Collects the ids in map order, which is byte order, so lists compare without sorting.
std::vector<std::string> idsOf (const P& p)
{
    std::vector<std::string> ids;
    for (const auto& entry : p.values)
        ids.push_back (entry.first);
    return ids;
}

// Flags a text where a number is expected but still returns the stored number, so one test can
// report several mistakes.
double num (const P& p, const std::string& id)
{
    const auto& v = p.values.at (id);
    EXPECT_FALSE (v.isText) << id;
    return v.number;
}

// The text counterpart of num: it flags a number and returns the stored text.
std::string text (const P& p, const std::string& id)
{
    const auto& v = p.values.at (id);
    EXPECT_TRUE (v.isText) << id;
    return v.text;
}
} // namespace

TEST (PatchWriters, OscWritesTwelveIdsOfItsOscillator)
{
    P p;
    // Index 1 writes the osc_b ids. Each argument has a distinct value, so a swap between
    // positions would show; osc_b_on is set to 1 by the writer itself.
    p.osc (1, "pulse", 0.11, -2, 3.3, 4.4, 0.55, -0.66, 7, 0.77, 0.88, 0.99);
    // There are twelve ids, listed in byte order, not in argument order.
    EXPECT_EQ (idsOf (p), (std::vector<std::string> { "osc_b_detune", "osc_b_fine", "osc_b_level", "osc_b_oct",
                                                      "osc_b_on", "osc_b_pan", "osc_b_pos", "osc_b_rand_phase",
                                                      "osc_b_semi", "osc_b_table", "osc_b_unison",
                                                      "osc_b_width" }));
    EXPECT_EQ (text (p, "osc_b_table"), "pulse");
    const std::pair<const char*, double> numbers[] = {
        { "osc_b_on", 1 },       { "osc_b_pos", 0.11 },    { "osc_b_oct", -2 },    { "osc_b_semi", 3.3 },
        { "osc_b_fine", 4.4 },   { "osc_b_level", 0.55 },  { "osc_b_pan", -0.66 }, { "osc_b_unison", 7 },
        { "osc_b_detune", 0.77 }, { "osc_b_width", 0.88 }, { "osc_b_rand_phase", 0.99 },
    };
    for (const auto& [id, value] : numbers)
        EXPECT_EQ (num (p, id), value) << id;

    // Oscillator index 0 writes A; warps and route are never touched.
    P a;
    // A warp set beforehand must survive the osc call.
    a.set ("osc_a_warp1", "fold");
    a.osc (0, "basic", 0, 0, 0, 0, 0.5, 0, 1, 0.25, 1, 0);
    EXPECT_EQ (text (a, "osc_a_warp1"), "fold");
    EXPECT_EQ (a.values.count ("osc_a_route"), 0u);
    // 13 is the twelve ids osc writes plus the warp set before it.
    EXPECT_EQ (a.values.size(), 13u);
}

TEST (PatchWriters, LfoSyncDependsOnWhetherADivisionIsGiven)
{
    P synced;
    // When a division is given, the writer sets sync to 1 and writes the division text.
    synced.lfo (2, "sine", 2.5, 1, "1_4");
    EXPECT_EQ (idsOf (synced), (std::vector<std::string> { "lfo2_div", "lfo2_rate", "lfo2_retrig", "lfo2_shape", "lfo2_sync" }));
    EXPECT_EQ (num (synced, "lfo2_sync"), 1);
    EXPECT_EQ (text (synced, "lfo2_div"), "1_4");
    EXPECT_EQ (num (synced, "lfo2_retrig"), 1);

    P freeRunning;
    // Without a division, sync is 0 and no lfo2_div id is written at all.
    freeRunning.lfo (2, "sine", 2.5, 0);
    EXPECT_EQ (idsOf (freeRunning), (std::vector<std::string> { "lfo2_rate", "lfo2_retrig", "lfo2_shape", "lfo2_sync" }));
    EXPECT_EQ (num (freeRunning, "lfo2_sync"), 0);

    P empty;
    // An empty division still counts as given: sync is 1 and the empty text is stored.
    empty.lfo (1, "triangle", 1.0, 0, "");
    EXPECT_EQ (num (empty, "lfo1_sync"), 1);
    EXPECT_EQ (text (empty, "lfo1_div"), "");
}

TEST (PatchWriters, FixedValuesOfDelayFractureAndCompressor)
{
    P p;
    // The delay is always written as synced, so dly_time is never written.
    p.delay (0.21, "1_8d", 0.43, 5555, 0);
    EXPECT_EQ (num (p, "dly_on"), 1);
    EXPECT_EQ (num (p, "dly_sync"), 1);
    EXPECT_EQ (num (p, "dly_pingpong"), 0);
    EXPECT_EQ (num (p, "dly_tone"), 5555);
    EXPECT_EQ (text (p, "dly_div"), "1_8d");
    EXPECT_EQ (p.values.count ("dly_time"), 0u);

    P c;
    // Only amount and mix come from the arguments; the mode "ott" and time 0.4 are fixed by the
    // writer.
    c.compressor (0.21, 0.32);
    EXPECT_EQ (idsOf (c), (std::vector<std::string> { "cmp_amount", "cmp_mix", "cmp_mode", "cmp_on", "cmp_time" }));
    EXPECT_EQ (text (c, "cmp_mode"), "ott");
    EXPECT_EQ (num (c, "cmp_time"), 0.4);
    EXPECT_EQ (num (c, "cmp_amount"), 0.21);
    EXPECT_EQ (num (c, "cmp_mix"), 0.32);

    P f;
    // The mix is fixed at 1, whatever the three numbers passed.
    f.fracture ("1_16", "1_32", 0.2, 0.3, 0.4);
    EXPECT_EQ (num (f, "frc_mix"), 1);
    EXPECT_EQ (text (f, "frc_grid"), "1_16");
    EXPECT_EQ (text (f, "frc_repeat"), "1_32");
}

TEST (PatchWriters, ArgumentsLandOnTheirIdsWhateverTheSortOrder)
{
    P p;
    // Writers return the record, so they chain. The values are all distinct so that each can be
    // traced to the one id it should reach.
    p.flanger (0.1, 0.2, 0.3).hyper (0.4, 0.5, 0.6).phaser (0.11, 0.12, 0.13, 0.14).chorus (0.21, 0.22, 0.23);
    p.reverb (0.31, 4.0, 0.33, 6000, 20).resonator (0.41, 0.42, 0.43, 0.44, "down");
    p.dist ("fold", 0.51, 0.52, 9000).env (3, 0.61, 0.62, 0.63, 0.64, 0.65).voice ("mono", 0.07).eq (1.5);
    const std::pair<const char*, double> numbers[] = {
        { "fla_mix", 0.1 },       { "fla_feedback", 0.2 },   { "fla_rate", 0.3 },
        { "hyp_mix", 0.4 },       { "hyp_detune", 0.5 },     { "hyp_size", 0.6 },
        { "pha_mix", 0.11 },      { "pha_depth", 0.12 },     { "pha_rate", 0.13 },  { "pha_feedback", 0.14 },
        { "cho_mix", 0.21 },      { "cho_depth", 0.22 },     { "cho_rate", 0.23 },
        { "rev_mix", 0.31 },      { "rev_decay", 4.0 },      { "rev_size", 0.33 },  { "rev_damp", 6000 },
        { "rev_predelay", 20 },   { "res_mix", 0.41 },       { "res_decay", 0.42 }, { "res_bright", 0.43 },
        { "res_spread", 0.44 },   { "dist_drive", 0.51 },    { "dist_mix", 0.52 },  { "dist_tone", 9000 },
        { "env3_attack", 0.61 },  { "env3_decay", 0.62 },    { "env3_sustain", 0.63 },
        { "env3_release", 0.64 }, { "env3_curve", 0.65 },    { "glide", 0.07 },     { "eq_low", 1.5 },
        { "fla_on", 1 }, { "hyp_on", 1 }, { "pha_on", 1 }, { "cho_on", 1 }, { "rev_on", 1 }, { "res_on", 1 },
        { "dist_on", 1 }, { "eq_on", 1 },
    };
    for (const auto& [id, value] : numbers)
        EXPECT_EQ (num (p, id), value) << id;
    EXPECT_EQ (text (p, "res_octave"), "down");
    EXPECT_EQ (text (p, "dist_mode"), "fold");
    EXPECT_EQ (text (p, "voice_mode"), "mono");
    // Each of these ids belongs to a block written above, but no writer sets it, so it stays
    // unset.
    for (const char* absent : { "fla_depth", "hyp_rate", "rev_width", "eq_mid", "eq_mid_freq", "eq_high", "cmp_gain" })
        EXPECT_EQ (p.values.count (absent), 0u) << absent;
}

TEST (PatchWriters, SecondFilterCallReplacesAllSevenValues)
{
    P p;
    // The first call fills the same seven ids the second one then overwrites.
    p.filter ("svf_lp", 1000, 0.1, 0.2, 0.3, 0.4);
    p.filter ("ladder_lp24", 2000, 0.5, 0.6, 0.7, 0.8);
    // Seven ids in total shows the second call added nothing new and left nothing of the first
    // behind.
    EXPECT_EQ (p.values.size(), 7u);
    EXPECT_EQ (text (p, "flt_type"), "ladder_lp24");
    EXPECT_EQ (num (p, "flt_on"), 1);
    EXPECT_EQ (num (p, "flt_cutoff"), 2000);
    EXPECT_EQ (num (p, "flt_reso"), 0.5);
    EXPECT_EQ (num (p, "flt_drive"), 0.6);
    EXPECT_EQ (num (p, "flt_keytrack"), 0.7);
    EXPECT_EQ (num (p, "flt_mix"), 0.8);
}

// Every writer, called with choice ids and numbers the parameter table accepts, writes only ids of
// the table, texts only on choice parameters and numbers only on the others.
TEST (PatchWriters, EveryWriterMatchesTheParameterTable)
{
    P p;
    // The arguments stay inside each parameter's range and use choice ids the table knows, so any
    // problem reported comes from a writer.
    p.osc (0, "basic", 0.5, -1, 2, 3, 0.8, -0.2, 5, 0.3, 0.7, 1);
    p.osc (1, "vowels", 0.5, 1, -2, -3, 0.4, 0.2, 16, 1, 0, 0);
    p.filter ("svf_bp", 1200, 0.4, 0.3, 0.5, 1);
    p.env (1, 0.001, 1, 1, 0.1, 0.6).env (2, 0, 0.3, 0, 0.2, 0.6);
    p.lfo (1, "sample_hold", 2, 1, "1_8d").lfo (2, "saw_up", 0.5, 0);
    p.voice ("legato", 0.05).eq (2);
    p.dist ("crush", 0.3, 0.5, 12000).delay (0.2, "1_16d", 0.4, 3500, 1).reverb (0.4, 5, 0.85, 7000, 25);
    p.chorus (0.3, 0.5, 0.6).phaser (0.3, 0.7, 0.2, 0.4).flanger (0.3, 0.5, 0.2).hyper (0.4, 0.4, 0.5);
    p.resonator (0.3, 0.8, 0.5, 0.4, "up").fracture ("1_8", "1_64", 0.3, 0.2, 0.1).compressor (0.5, 0.5);
    // patchProblems reports unknown ids, texts or numbers on the wrong kind, out-of-range or
    // fractional values, and routing gaps.
    const auto problems = patchProblems (p);
    EXPECT_TRUE (problems.empty()) << joinProblems (problems);
}
