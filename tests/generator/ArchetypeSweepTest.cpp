/*
 * Each archetype maker runs against three profiles and up to 150 seeds per profile. Every patch is
 * built twice from engines seeded alike, the two builds are compared, and the result is checked
 * with the shared patch checks and against the ids no maker may write. The number of outputs each
 * build consumed is gathered and compared with the table's expected set at the end. A second test
 * pins concrete seeds, so a change to draw order, to arithmetic or to the engine itself fails
 * loudly.
 */
#include "tests/generator/ArchetypeScript.h"
#include "tests/generator/PatchChecks.h"

#include <set>

// Every archetype over many seeds and genre extremes: valid ids and values, the same patch for the
// same seed, the recipe's number of draws, and none of the sections the generator leaves alone.

namespace
{
// The key labels failures and also gates the arp_ check, and the category is what every build must
// report.
struct Entry
{
    const char* key;
    Maker maker;
    const char* category;
    std::set<std::uint64_t> outputs;   // 32-bit outputs consumed (a range is two, a pick one)
};

// Built on first call and then reused. A range or chance draw consumes two outputs and an index
// draw one, so 808, with one pick and three ranges, consumes 1 + 3 × 2 = 7. Several listed counts
// mean the recipe branches into different draw sequences.
const std::vector<Entry>& allArchetypes()
{
    using namespace sv;
    static const std::vector<Entry> entries {
        { "808", archetype808, "Bass", { 7 } },
        { "acid", archetypeAcid, "Bass", { 12 } },
        { "arp", archetypeArp, "Arp", { 14, 19 } },
        { "bell", archetypeBell, "Bell", { 11 } },
        { "brass", archetypeBrass, "Lead", { 9 } },
        { "chord", archetypeChord, "Chord", { 11 } },
        { "fx", archetypeFx, "FX", { 9, 6, 4 } },
        { "growl", archetypeGrowl, "Bass", { 11 } },
        { "hoover", archetypeHoover, "Lead", { 8 } },
        { "keys", archetypeKeys, "Keys", { 10 } },
        { "logdrum", archetypeLogDrum, "Bass", { 8 } },
        { "monolead", archetypeMonoLead, "Lead", { 15 } },
        { "organ", archetypeOrgan, "Bass", { 9 } },
        { "pad", archetypePad, "Pad", { 19 } },
        { "pluck", archetypePluck, "Pluck", { 21 } },
        { "pluckbass", archetypePluckBass, "Bass", { 12 } },
        { "reese", archetypeReese, "Bass", { 13 } },
        { "screech", archetypeScreech, "Lead", { 12 } },
        { "stab", archetypeStab, "Stab", { 15 } },
        { "sub", archetypeSub, "Bass", { 9, 11 } },
        { "supersaw", archetypeSupersaw, "Lead", { 18 } },
        { "vocal", archetypeVocal, "Lead", { 10 } },
        { "wobble", archetypeWobble, "Bass", { 14 } },
    };
    return entries;
}

// Matches any id that starts with one of the prefixes (rfind at position 0 is a prefix test) or
// that equals one of the listed ids.
bool isLeftAlone (const std::string& id)
{
    static const char* const prefixes[] = { "osc_c_", "flt2_", "env3_", "env4_", "lfo3_", "lfo4_", "lfo5_", "lfo6_",
                                            "lfo7_", "lfo8_", "fsh_", "chord_", "sub_", "noise_" };
    for (const auto* prefix : prefixes)
        if (id.rfind (prefix, 0) == 0)
            return true;
    static const std::set<std::string> ids { "master", "bend_range", "flt_routing", "arp_swing", "arp_latch",
                                             "lfo1_oneshot", "lfo2_oneshot", "osc_a_warp1", "osc_a_warp1_amt",
                                             "osc_a_warp2", "osc_a_warp2_amt", "osc_a_route", "osc_b_warp1",
                                             "osc_b_warp1_amt", "osc_b_warp2", "osc_b_warp2_amt", "osc_b_route",
                                             "dly_time", "rev_width", "eq_mid_freq", "eq_mid", "eq_high",
                                             "cmp_gain", "fla_depth", "hyp_rate" };
    return ids.count (id) != 0;
}
} // namespace

TEST (ArchetypeSweep, EveryArchetypeMakesValidDeterministicPatches)
{
    using namespace sv;
    // Both extremes of dark, grit and width plus one middle profile. The extremes also set space,
    // and at the top stutter, to their bounds, so branches that depend on those values get
    // reached.
    std::vector<Profile> profiles { testProfile (0.0, 0.0, 0.0), testProfile (1.0, 1.0, 1.0), testProfile (0.4, 0.35, 0.6) };
    profiles[0].space = 0.0;
    profiles[1].space = 1.0;
    profiles[1].stutter = 1.0;

    for (const auto& entry : allArchetypes())
    {
        std::set<std::uint64_t> seen;
        // Counted per archetype rather than per profile. After three failures, the seed loops of
        // the remaining profiles exit at once, so a broken maker cannot flood the log.
        int failures = 0;
        for (const auto& profile : profiles)
        {
            for (std::uint32_t seed = 0; seed < 150 && failures < 3; ++seed)
            {
                // The multiplication wraps in 32 bits. Both engines get the same seed, so any
                // difference between the two builds comes from the maker.
                Rand first (seed * 2654435761u);
                Rand second (seed * 2654435761u);
                const auto a = entry.maker (first, profile);
                const auto b = entry.maker (second, profile);
                const std::string where = std::string (entry.key) + " seed " + std::to_string (seed);

                // Draw counts are compared separately on the next check.
                if (a.first.values != b.first.values || a.first.macroNames != b.first.macroNames
                    || a.first.modCount != b.first.modCount || a.second != b.second)
                {
                    ADD_FAILURE() << where << ": not deterministic";
                    ++failures;
                }
                EXPECT_EQ (first.outputsUsed(), second.outputsUsed()) << where;
                EXPECT_EQ (a.second, entry.category) << where;
                EXPECT_LE (a.first.modCount, 32) << where;
                seen.insert (first.outputsUsed());

                const auto problems = patchProblems (a.first);
                if (! problems.empty())
                {
                    ADD_FAILURE() << where << ":\n" << joinProblems (problems);
                    ++failures;
                }
                for (const auto& [id, value] : a.first.values)
                {
                    if (isLeftAlone (id))
                    {
                        ADD_FAILURE() << where << " writes " << id;
                        ++failures;
                    }
                    // Only the arp archetype may write arpeggiator ids.
                    if (id.rfind ("arp_", 0) == 0 && std::string (entry.key) != "arp")
                    {
                        ADD_FAILURE() << where << " writes " << id;
                        ++failures;
                    }
                }
            }
        }
        // This is equality, not inclusion. A listed count that never occurs means one branch went
        // unexercised, and an unlisted count means the recipe's draws changed.
        EXPECT_EQ (seen, entry.outputs) << entry.key;
    }
}

TEST (ArchetypeSweep, ConcreteSeedsAreStable)
{
    using namespace sv;
    // Pinned draws: a change in the draw order or arithmetic of these makers shows up here.
    const Profile house = testProfile (0.4, 0.2, 0.5);
    {
        Rand rng (1u);
        // Replaying the acid maker's first draws (two picks over 3, then a range from 200 to 600)
        // on a second engine with the same seed gives the expected values without any scripting.
        const auto acid = archetypeAcid (rng, house).first;
        Rand check (1u);
        const auto octaveIndex = check.index (3);
        const auto positionIndex = check.index (3);
        const double raw = check.range (200, 600);
        // The default of 99 makes a missing parameter fail instead of matching by chance.
        EXPECT_EQ (acid.get ("osc_a_oct", 99), octaveIndex == 2 ? 0.0 : -1.0);
        EXPECT_EQ (acid.get ("osc_a_pos", 99), positionIndex == 2 ? 1.0 : 2.0 / 3.0);
        EXPECT_EQ (acid.get ("flt_cutoff", 0), house.scaleCutoff (raw));
    }
    {
        // A house bass from seed 1: one output goes to the archetype pick, then the pluck bass takes
        // its twelve outputs.
        Profile houseBass = testProfile (0.4, 0.2, 0.5);
        Rand rng (1u);
        EXPECT_EQ (rng.index (5), 2u);
        const auto bass = archetypePluckBass (rng, houseBass).first;
        EXPECT_EQ (rng.outputsUsed(), 13u);
        EXPECT_NEAR (bass.get ("flt_cutoff", 0), 272.028, 0.001);
        EXPECT_EQ (bass.get ("osc_a_oct", 0), -1);
        EXPECT_EQ (bass.modCount, 5);
        EXPECT_EQ (Rand (12345u).next(), 3992670690u);
    }
    {
        // Seed 1 starts 1791095845, 4282876139: the first index draw over 3 is 1 and the first
        // canonical value of a fresh engine is (4282876139 * 2^21 + (1791095845 >> 11)) / 2^53.
        Rand rng (1u);
        EXPECT_EQ (rng.index (3), 1u);
        // A second engine is needed because the index draw above already consumed the first
        // output.
        Rand again (1u);
        EXPECT_EQ (again.canonical(), (4282876139.0 * 2097152.0 + (double) (1791095845u >> 11)) * 0x1.0p-53);
    }
}
