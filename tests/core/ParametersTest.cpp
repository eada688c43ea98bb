/*
 * Checks the shared parameter table and the lookups built on it: entry counts by kind, ids, names
 * and defaults at fixed positions, choice lists, the id-to-index lookup, the normalised mapping
 * with its skew, the modulation destination list, the music timing and chord tables, and the
 * effect type blocks. Each test reads parameterTable() directly and finds named entries through
 * parameterIndexOf. An insertion or reordering in the table therefore shows up here as a changed
 * count, index or choice size. The tests need no setup and can run in any order.
 */
#include "core/FxTypes.h"
#include "core/MusicTables.h"
#include "core/Parameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

TEST (ParameterTable, CountsKindsAndModulatableEntries)
{
    const auto& table = parameterTable();
    // The total of 326 equals the four kind counts below (159 + 10 + 48 + 109). Adding a parameter
    // means changing this count and the count for its kind.
    ASSERT_EQ (table.size(), 326u);

    std::map<ParamKind, int> kinds;
    int modulatable = 0;
    for (const auto& p : table)
    {
        ++kinds[p.kind];
        modulatable += p.modulatable ? 1 : 0;
        // Only Float entries may be modulatable. The id is streamed so a failure names the entry.
        if (p.modulatable)
            EXPECT_EQ (p.kind, ParamKind::Float) << p.id;
    }
    EXPECT_EQ (kinds[ParamKind::Float], 159);
    EXPECT_EQ (kinds[ParamKind::Int], 10);
    EXPECT_EQ (kinds[ParamKind::Bool], 48);
    EXPECT_EQ (kinds[ParamKind::Choice], 109);
    // The 98 modulatable entries line up with slots 1 to 98 of the 99-slot modulation destination
    // table checked in ModDestinations.
    EXPECT_EQ (modulatable, 98);
}

TEST (ParameterTable, SpotIdsNamesAndDefaults)
{
    struct Row { int index; const char* id; const char* name; float def; };
    // The rows pin id, display name and default at fixed positions, including the first (0) and
    // last (325) of the 326 entries. A parameter inserted ahead of any of them shifts its index
    // and fails here.
    const Row rows[] = {
        { 0, "master", "Master", -6.0f },         { 9, "osc_a_on", "Osc A On", 1.0f },
        { 26, "osc_b_on", "Osc B On", 0.0f },     { 30, "osc_b_semi", "Osc B Semi", 0.0f },
        { 57, "osc_c_warp2", "Osc C Warp 2", 0.0f }, { 71, "flt_on", "Filter On", 1.0f },
        { 73, "flt_cutoff", "Cutoff", 20000.0f }, { 77, "flt_mix", "Filter Mix", 1.0f },
        { 78, "flt2_on", "Filter 2 On", 0.0f },   { 80, "flt2_cutoff", "Filter 2 Cutoff", 20000.0f },
        { 87, "env1_sustain", "Env 1 Sustain", 1.0f }, { 92, "env2_sustain", "Env 2 Sustain", 0.0f },
        { 109, "lfo1_div", "LFO 1 Division", 8.0f }, { 155, "arp_div", "Arp Rate", 14.0f },
        { 161, "chord_type", "Chord Type", 1.0f }, { 163, "dist_on", "Distortion On", 0.0f },
        { 191, "dly_sync", "Delay Sync", 1.0f },  { 224, "hyp_size", "Dimension Size", 0.5f },
        { 229, "fsh_mix", "Freq Shift Mix", 0.5f }, { 230, "mod1_src", "Mod 1 Source", 0.0f },
        { 265, "mod12_amt", "Mod 12 Amount", 0.0f }, { 325, "mod32_amt", "Mod 32 Amount", 0.0f },
    };
    const auto& table = parameterTable();
    for (const auto& r : rows)
    {
        const auto& p = table[(size_t) r.index];
        EXPECT_EQ (p.id, r.id) << r.index;
        EXPECT_EQ (p.name, r.name) << r.index;
        EXPECT_FLOAT_EQ (p.defaultValue, r.def) << r.id;
        // The reverse lookup must agree with the position the entry was read from.
        EXPECT_EQ (parameterIndexOf (r.id), r.index);
    }
}

TEST (ParameterTable, ChoiceListSizesAndIds)
{
    struct Row { const char* id; size_t count; const char* first; const char* last; };
    // Each row gives the choice count and the first and last choice ids. For mod1_dst the count of
    // 99 matches the size of the modulation destination table.
    const Row rows[] = {
        { "voice_mode", 3, "poly", "legato" },     { "osc_a_table", 6, "basic", "user" },
        { "osc_b_warp1", 22, "none", "rm_sub" },   { "osc_c_route", 4, "f1", "direct" },
        { "flt_type", 8, "svf_lp", "formant" },    { "lfo8_shape", 7, "sine", "custom" },
        { "lfo1_div", 19, "8bar", "1_64" },        { "arp_mode", 6, "up", "chord" },
        { "chord_type", 14, "major", "fifths" },   { "dist_mode", 6, "soft", "rectify" },
        { "dly_div", 10, "1_32", "1_1" },          { "cmp_mode", 2, "clean", "ott" },
        { "mod32_src", 22, "none", "note_random" }, { "mod1_dst", 99, "none", "fsh_mix" },
    };
    for (const auto& r : rows)
    {
        const auto& p = parameterTable()[(size_t) parameterIndexOf (r.id)];
        ASSERT_EQ (p.choices.size(), r.count) << r.id;
        EXPECT_EQ (p.choices.front().id, r.first) << r.id;
        EXPECT_EQ (p.choices.back().id, r.last) << r.id;
        // maxValue is the count minus one, so a choice value is a zero-based index; voice_mode,
        // with 3 choices, spans 0 to 2.
        EXPECT_FLOAT_EQ (p.maxValue, (float) r.count - 1.0f) << r.id;
    }
}

TEST (ParameterTable, UnknownIdsAreMinusOne)
{
    EXPECT_EQ (parameterIndexOf ("flt2_cutoff"), 80);
    // The lookup is exact and case-sensitive: a near name, an upper-case form and the empty string
    // all give -1.
    EXPECT_EQ (parameterIndexOf ("flt1_cutoff"), -1);
    EXPECT_EQ (parameterIndexOf ("MASTER"), -1);
    EXPECT_EQ (parameterIndexOf (""), -1);
}

TEST (ParameterMapping, SkewExponents)
{
    struct Row { const char* id; float exponent; };
    // These are the exponents skewForCentre returns, compared to within 1e-4. An exponent of 1.0
    // means the mapping is linear, as for pan, semitones, modulation amount and position.
    const Row rows[] = {
        { "master", 5.8849f },  { "glide", 0.3010f },     { "flt_cutoff", 0.2299f }, { "env1_attack", 0.2314f },
        { "env1_decay", 0.2312f }, { "env1_release", 0.2037f }, { "lfo1_rate", 0.2310f }, { "dist_tone", 0.3544f },
        { "cho_rate", 0.3673f }, { "pha_rate", 0.2963f },  { "dly_time", 0.3648f },   { "dly_tone", 0.4035f },
        { "rev_decay", 0.3220f }, { "rev_damp", 0.5192f },  { "eq_mid_freq", 0.2891f }, { "fla_rate", 0.2694f },
        { "hyp_rate", 0.4172f }, { "fsh_shift", 1.0f },     { "cmp_gain", 0.7565f },   { "osc_a_pan", 1.0f },
        { "osc_a_semi", 1.0f },  { "mod1_amt", 1.0f },      { "osc_a_pos", 1.0f },
    };
    for (const auto& r : rows)
        EXPECT_NEAR (skewForCentre (parameterTable()[(size_t) parameterIndexOf (r.id)]), r.exponent, 1e-4f) << r.id;
}

TEST (ParameterMapping, CutoffAndLinearMapping)
{
    const auto& cutoff = parameterTable()[(size_t) parameterIndexOf ("flt_cutoff")];
    // Cutoff spans 20 to 20000 with exponent 0.2299. (1000 - 20) / 19980 = 0.04905, and
    // 0.04905^0.2299 = 0.5, so 1000 Hz sits at the centre.
    EXPECT_NEAR (valueToNormalised (cutoff, 1000.0f), 0.5f, 1e-6f);
    EXPECT_EQ (valueToNormalised (cutoff, 20.0f), 0.0f);
    EXPECT_EQ (valueToNormalised (cutoff, 20000.0f), 1.0f);
    // Values above the maximum clamp to 1.
    EXPECT_EQ (valueToNormalised (cutoff, 30000.0f), 1.0f);
    // Inverse mapping: 20 + 19980 × 0.25^(1/0.2299) is about 20 + 19980 × 0.00241, or roughly 68
    // Hz.
    EXPECT_NEAR (normalisedToValue (cutoff, 0.25f), 68.0f, 1.0f);

    const auto& pan = parameterTable()[(size_t) parameterIndexOf ("osc_a_pan")];
    // Pan is linear, so 0 lies halfway between the -1 at normalised 0 and the top of the range.
    EXPECT_FLOAT_EQ (valueToNormalised (pan, 0.0f), 0.5f);
    EXPECT_FLOAT_EQ (valueToNormalised (pan, -1.0f), 0.0f);
}

TEST (ParameterMapping, NanMapsToTheMinimum)
{
    for (const auto& p : parameterTable())
    {
        // A NaN never passes through. Normalising it gives 0, and denormalising it gives the
        // entry's minimum, for every kind of parameter.
        EXPECT_EQ (valueToNormalised (p, std::nanf ("")), 0.0f) << p.id;
        EXPECT_EQ (normalisedToValue (p, std::nanf ("")), p.minValue) << p.id;
    }
}

TEST (ParameterMapping, RoundTripsInsideTheRange)
{
    for (const auto& p : parameterTable())
        for (float x : { 0.0f, 0.1f, 0.37f, 0.5f, 0.8f, 1.0f })
        {
            const float v = normalisedToValue (p, x);
            // The round trip has to hold for every entry at six points, including both ends, to
            // within 2e-4.
            EXPECT_NEAR (valueToNormalised (p, v), x, 2e-4f) << p.id << " at " << x;
        }
}

TEST (ModDestinations, FollowTheModulatableParameters)
{
    const auto& dst = modDestinationTable();
    ASSERT_EQ (dst.size(), 99u);
    // Slot 0 is -1, meaning no destination. Slots from 1 hold table indices, starting at 11 and
    // ending at 229, which is fsh_mix, the last mod1_dst choice.
    EXPECT_EQ (dst[0], -1);
    EXPECT_EQ (dst[1], 11);
    EXPECT_EQ (dst.back(), 229);
    for (size_t k = 1; k < dst.size(); ++k)
    {
        EXPECT_TRUE (parameterTable()[(size_t) dst[k]].modulatable);
        if (k > 1)
            EXPECT_GT (dst[k], dst[k - 1]);
    }
}

namespace
{
// Copies the chord's intervals into a vector so that EXPECT_EQ can compare them with a literal
// list.
std::vector<int> intervalsOf (int chordType)
{
    const auto& chord = chordIntervals (chordType);
    return { chord.begin(), chord.end() };
}
} // namespace

TEST (MusicTables, LookupsClampTheirIndex)
{
    // Indices below the range clamp to the first division (8 bars), and indices above it clamp to
    // the last (1/64). This matches lfo1_div's choices, which run from 8bar to 1_64.
    EXPECT_FLOAT_EQ (syncDivisionBars (-3), 8.0f);
    EXPECT_FLOAT_EQ (syncDivisionBars (40), 1.0f / 64.0f);
    EXPECT_FLOAT_EQ (syncDivisionBars (8), 0.25f);
    EXPECT_FLOAT_EQ (delayDivisionBars (5), 0.1875f);
    EXPECT_FLOAT_EQ (delayDivisionBars (99), 1.0f);
    EXPECT_FLOAT_EQ (fractureGridBars (-1), 0.25f);
    EXPECT_FLOAT_EQ (fractureSliceBars (3), 0.015625f);
    // Chord type 99 clamps to the last type and -5 to the first, 0 4 7.
    EXPECT_EQ (intervalsOf (99), (std::vector<int> { 0, 7, 14, 21 }));
    EXPECT_EQ (intervalsOf (-5), (std::vector<int> { 0, 4, 7 }));
    EXPECT_EQ (intervalsOf (10), (std::vector<int> { 0, 3, 7, 10, 14, 17 }));
}

TEST (FxTypes, IdsNamesAndParameterBlocks)
{
    EXPECT_EQ (fxTypeIndex ("freqshift"), 6);
    // Effect ids are matched exactly, so a capitalised name is not found.
    EXPECT_EQ (fxTypeIndex ("Delay"), -1);
    EXPECT_EQ (fxTypeName (6), "Freq Shifter");
    // Every effect type's id must round-trip. Its first parameter, at ParamIndex::fxFirst plus the
    // type's offset, must be a Bool on switch whose id ends in _on.
    for (int type = 0; type < numFxTypes; ++type)
    {
        EXPECT_EQ (fxTypeIndex (fxTypeId (type)), type);
        const auto& on = parameterTable()[(size_t) (ParamIndex::fxFirst + fxFirstParamOffset (type))];
        EXPECT_TRUE (on.id.endsWith ("_on")) << on.id;
        EXPECT_EQ (on.kind, ParamKind::Bool);
    }
}
