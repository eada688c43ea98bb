/*
 * Lookup tables for tempo-synced divisions, filter routes and chords. Each numeric getter clamps
 * its index with the same helper, so an out-of-range index from a parameter or a document still
 * returns an edge entry.
 */
#include "core/MusicTables.h"

#include <array>

namespace
{
// Below zero gives the first entry and past the end gives the last, so syncDivisionBars (-3) is 8
// bars and syncDivisionBars (40) is 1/64.
template <size_t N>
float clampedLookup (const std::array<float, N>& values, int index)
{
    if (index < 0)
        return values.front();
    if (index >= (int) N)
        return values.back();
    return values[(size_t) index];
}
} // namespace

const std::vector<ParamChoice>& syncDivisions()
{
    static const std::vector<ParamChoice> list {
        { "8bar", "8 Bars" }, { "4bar", "4 Bars" }, { "2bar", "2 Bars" }, { "1bar", "1 Bar" },
        { "1_2d", "1/2 D" },  { "1_2", "1/2" },     { "1_2t", "1/2 T" },  { "1_4d", "1/4 D" },
        { "1_4", "1/4" },     { "1_4t", "1/4 T" },  { "1_8d", "1/8 D" },  { "1_8", "1/8" },
        { "1_8t", "1/8 T" },  { "1_16d", "1/16 D" }, { "1_16", "1/16" }, { "1_16t", "1/16 T" },
        { "1_32", "1/32" },   { "1_32t", "1/32 T" }, { "1_64", "1/64" }
    };
    return list;
}

const std::vector<ParamChoice>& routeChoices()
{
    static const std::vector<ParamChoice> list { { "f1", "Filter 1" }, { "f2", "Filter 2" }, { "both", "Both" }, { "direct", "Direct" } };
    return list;
}

// Follows syncDivisions index for index: dotted is 1.5 times straight and a triplet is 2/3 of it,
// so "1/2 D" is 0.75 bar and "1/2 T" is 1/3 bar.
float syncDivisionBars (int index)
{
    static const std::array<float, 19> bars { 8.0f, 4.0f, 2.0f, 1.0f, 0.75f, 0.5f, 1.0f / 3.0f, 0.375f, 0.25f, 1.0f / 6.0f,
                                               0.1875f, 0.125f, 1.0f / 12.0f, 0.09375f, 0.0625f, 1.0f / 24.0f,
                                               0.03125f, 1.0f / 48.0f, 0.015625f };
    return clampedLookup (bars, index);
}

float delayDivisionBars (int index)
{
    // Ten delay lengths, from 1/32 bar up to one bar.
    static const std::array<float, 10> bars { 0.03125f, 0.0625f, 0.09375f, 1.0f / 12.0f, 0.125f, 0.1875f, 0.25f, 0.375f, 0.5f, 1.0f };
    return clampedLookup (bars, index);
}

float fractureGridBars (int index)
{
    static const std::array<float, 3> bars { 0.25f, 0.125f, 0.0625f };
    return clampedLookup (bars, index);
}

float fractureSliceBars (int index)
{
    static const std::array<float, 4> bars { 0.125f, 0.0625f, 0.03125f, 0.015625f };
    return clampedLookup (bars, index);
}

// The table is static constexpr, so it needs no construction at first use. Its unused interval
// entries are zero-filled, and count limits iteration; type 4 gives 0, 4, 7, 11.
const ChordShape& chordIntervals (int chordType)
{
    static constexpr ChordShape chords[numChordTypes] = {
        { 3, { 0, 4, 7 } }, { 3, { 0, 3, 7 } }, { 3, { 0, 2, 7 } }, { 3, { 0, 5, 7 } }, { 4, { 0, 4, 7, 11 } },
        { 4, { 0, 3, 7, 10 } }, { 4, { 0, 4, 7, 10 } }, { 5, { 0, 4, 7, 11, 14 } }, { 5, { 0, 3, 7, 10, 14 } },
        { 4, { 0, 4, 7, 14 } }, { 6, { 0, 3, 7, 10, 14, 17 } }, { 3, { 0, 7, 12 } }, { 3, { 0, 12, 24 } },
        { 4, { 0, 7, 14, 21 } }
    };
    return chords[juce::jlimit (0, numChordTypes - 1, chordType)];
}
