/*
 * Checks the tempo-synced division table against the LFO division choices, the mapping from an LFO
 * rate in Hz at a tempo to the nearest division, and how Profile scales a filter cutoff by its
 * darkness.
 */
#include "core/MusicTables.h"
#include "generator/Profile.h"
#include "generator/SyncDivision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

TEST (SyncDivision, RowsAreLfoDivisionChoices)
{
    const auto& rows = sv::syncDivisionBeats();
    EXPECT_EQ (std::string (rows.front().id), "4bar");
    EXPECT_EQ (std::string (rows[6].id), "1_4t");
    EXPECT_EQ (rows[6].beats, 2.0 / 3.0);
    EXPECT_EQ (std::string (rows.back().id), "1_32");
    for (const auto& row : rows)
    {
        bool found = false;
        for (const auto& c : syncDivisions())
            found = found || c.id == row.id;
        EXPECT_TRUE (found) << row.id;
    }
}

TEST (SyncDivision, NearestDivisionForRateAndTempo)
{
    struct Case { double rate, bpm; const char* expected; };
    // At 120 bpm a beat lasts 0.5 s: 2 Hz is one cycle per beat, so 1_4; 0.5 Hz spans four beats,
    // so 1bar; 3 Hz spans two thirds of a beat, which is the 1_4t row; negative rates fall back to
    // the slowest row as 0 does.
    const Case cases[] = {
        { 2.0, 120.0, "1_4" },    { 0.5, 120.0, "1bar" },  { 0.0, 120.0, "4bar" },   // 0 Hz counts as 0.01
        { -3.0, 120.0, "4bar" },  { 1.2, 140.0, "1_2" },   { 2.3, 140.0, "1_4" },
        { 4.7, 140.0, "1_8" },    { 9.3, 140.0, "1_16" },  { 3.1, 140.0, "1_8d" },
        { 0.2, 128.0, "2bar" },   { 1000.0, 120.0, "1_32" },
        { 3.0, 120.0, "1_4t" },   { 6.0, 120.0, "1_8t" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (std::string (sv::nearestSyncDivision (c.rate, c.bpm)), c.expected) << c.rate << " Hz";
}

TEST (Profile, ScaleCutoffFollowsDarkness)
{
    sv::Profile profile;
    profile.dark = 1.0 / 3.0;
    EXPECT_NEAR (profile.scaleCutoff (1000.0), 1000.0, 1e-9);
    profile.dark = 0.0;
    EXPECT_NEAR (profile.scaleCutoff (1000.0), 1000.0 * std::sqrt (2.0), 1e-9);
    profile.dark = 1.0;
    EXPECT_DOUBLE_EQ (profile.scaleCutoff (1000.0), 500.0);
    // The floor applies after scaling: dark 1 halves 100 Hz to 50, which is raised to 80.
    EXPECT_EQ (profile.scaleCutoff (100.0), 80.0);     // never below 80 Hz
    EXPECT_EQ (profile.scaleCutoff (-5.0), 80.0);
    profile.dark = 0.0;
    EXPECT_NEAR (profile.scaleCutoff (30000.0), 30000.0 * std::sqrt (2.0), 1e-6);   // no upper clamp
}
