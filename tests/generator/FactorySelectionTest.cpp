/*
 * Tests the factory-set pipeline from quota table to written files. parseFactoryQuota turns a
 * pipe-delimited table into rows of per-category counts, and checkFactoryQuota compares those rows
 * with what the generator can make. selectFactorySet then walks the rows and asks an ear callback
 * to judge each candidate whose name passes. FixedEar hands back one shared FactoryLevel for every
 * candidate and counts the calls, so a test can steer acceptance by editing that level between
 * runs. makeFactorySet is expected to reach the same picks as one hearing walk, whatever its
 * thread count, and factoryFiles to produce identical paths and text.
 */
#include "generator/FactoryQuota.h"
#include "generator/FactorySeed.h"
#include "generator/FactorySelection.h"
#include "generator/FactorySetMaker.h"
#include "generator/GenreTable.h"
#include "tests/support/CommittedFactorySet.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>

using namespace sv;

namespace
{
// Parses a table the test expects to be valid. On failure the parse error is reported through a
// non-fatal expectation and an empty FactoryQuota is returned, so the calling test still runs to
// its own checks.
FactoryQuota quotaOf (const std::string& table)
{
    std::string error;
    const auto quota = parseFactoryQuota (table, error);
    EXPECT_TRUE (quota.has_value()) << error;
    return quota.value_or (FactoryQuota {});
}

// Returns the parser's message for a table that must be refused. Callers search the message for an
// expected phrase rather than comparing it whole.
std::string quotaError (const std::string& table)
{
    std::string error;
    EXPECT_FALSE (parseFactoryQuota (table, error).has_value()) << table;
    return error;
}

// Two genres and five presets: House needs two Bass and one Pad, and Deep House one Bass and one
// Keys. A dash marks a category with no presets in that row, and each total equals its row's sum
// (3 = 2 + 1, 2 = 1 + 1).
const char* const smallTable = "| # | genre | total | Bass | Pad | Keys |\n"
                               "|---|---|---|---|---|---|\n"
                               "| 0 | House | 3 | 2 | 1 | - |\n"
                               "| 1 | Deep House | 2 | 1 | - | 1 |\n";

// An ear that judges every candidate the same way and counts what it heard.
struct FixedEar
{
    // Returned by pointer for every candidate, so changing it between selections changes every
    // verdict. A default-constructed level is refused, as the faulty-sound test relies on.
    FactoryLevel level;
    int heard = 0;

    FactoryEar ear()
    {
        // The lambda captures this, so the FixedEar must outlive every selection that calls the
        // ear.
        return [this] (const FactoryCandidate&, const GeneratedPreset&) -> const FactoryLevel*
        {
            ++heard;
            return &level;
        };
    }
};

// Builds a level the selection accepts: finite and tamed set, and a loudness of -17 that passes
// the audibility check. The given master is expected to be copied into each pick.
FactoryLevel acceptedLevel (float master)
{
    FactoryLevel level;
    level.finite = level.tamed = true;
    level.master = master;
    level.audition.loudness = -17.0f;
    return level;
}
} // namespace

// The seed text is factory/genre/category/k/attempt, and the expected integers are its hash read
// as a signed 32-bit value. The last check shows that the order of k and attempt matters, since
// (2, 1) and (1, 2) give different seeds.
TEST (FactorySeed, IsTheFnv1aHashOfTheAttemptsPathAsInt32)
{
    EXPECT_EQ (factorySeedText ("Drum & Bass", "Lead", 12, 63), "factory/Drum & Bass/Lead/12/63");
    // Computed independently of this code.
    EXPECT_EQ (factorySeed ("House", "Bass", 0, 0), -1378107580);
    EXPECT_EQ (factorySeed ("Drum & Bass", "Lead", 12, 63), 578022006);
    EXPECT_EQ (factorySeed ("Acid", "Arp", 2, 1), 1518098020);
    EXPECT_NE (factorySeed ("Acid", "Arp", 2, 1), factorySeed ("Acid", "Arp", 1, 2));
}

// Only ASCII letters, digits, spaces and hyphens pass. The empty string, a non-ASCII byte
// sequence, an ampersand, underscore, full stop, tab, slash and quote are each refused.
TEST (FactorySelection, NamesAreAsciiLettersDigitsSpacesAndHyphens)
{
    for (const char* good : { "Velvet Bass", "2-Step Organ Bass", "808 Classic", "a", "X-1" })
        EXPECT_TRUE (isFactoryPresetName (good)) << good;
    for (const char* bad : { "", "Caf\xc3\xa9 Pad", "Drum & Bass", "Low_End", "Lead.", "Tab\tName", "Slash/Name", "Quote\"" })
        EXPECT_FALSE (isFactoryPresetName (bad)) << bad;
}

TEST (FactoryQuota, TheProjectsTableMeetsTheGenerator)
{
    std::string error;
    const auto quota = parseFactoryQuota (factoryset::quotaFile().loadFileAsString().toStdString(), error);
    ASSERT_TRUE (quota.has_value()) << error;
    // An empty string from checkFactoryQuota means no problem was found. Passing true adds the
    // whole-set checks that the refusal cases below exercise.
    EXPECT_EQ (checkFactoryQuota (*quota, true), "");
    EXPECT_EQ (quota->total(), 1216);
    // Quota rows must line up one for one with genreNames, in the same order, and the columns must
    // be these ten categories in this order.
    ASSERT_EQ (quota->rows.size(), genreNames().size());
    for (size_t g = 0; g < quota->rows.size(); ++g)
        EXPECT_EQ (quota->rows[g].genre, genreNames()[g]);
    EXPECT_EQ (quota->categories,
               (std::vector<std::string> { "Bass", "Lead", "Stab", "Pad", "FX", "Pluck", "Arp", "Bell", "Keys", "Chord" }));
}

TEST (FactoryQuota, MalformedOrMismatchedTablesAreRefused)
{
    // Shared header and separator rows. The separator is not required: the Chord check below omits
    // it and still parses.
    const std::string header = "| # | genre | total | Bass | Pad |\n|---|---|---|---|---|\n";
    struct Case
    {
        std::string table, problem;
    };
    // Each case breaks one parsing rule and names a phrase the error must contain. The rules are:
    // a total that differs from its row sum (3 against 2 + 2), a first index of 1 instead of 0, a
    // non-numeric cell, a short row, a repeated genre, a bold total row whose total or column sums
    // disagree with the rows, a repeated header category, and text with no table.
    for (const auto& c : { Case { header + "| 0 | House | 3 | 2 | 2 |\n", "do not add up" },
                           Case { header + "| 1 | House | 2 | 1 | 1 |\n", "out of sequence" },
                           Case { header + "| 0 | House | 2 | 1 | x |\n", "not a count" },
                           Case { header + "| 0 | House | 2 | 1 |\n", "cells" },
                           Case { header + "| 0 | House | 2 | 1 | 1 |\n| 1 | House | 2 | 1 | 1 |\n", "twice" },
                           Case { header + "| 0 | House | 2 | 1 | 1 |\n| | **total** | **3** | **1** | **1** |\n", "add up to 2" },
                           Case { header + "| 0 | House | 2 | 1 | 1 |\n| | **total** | **2** | **2** | **0** |\n", "Bass column" },
                           Case { "| # | genre | total | Bass | Bass |\n", "repeated category" },
                           Case { "no table here\n", "no table" } })
        EXPECT_NE (quotaError (c.table).find (c.problem), std::string::npos) << c.table << " -> " << quotaError (c.table);

    // Well-formed, but not what the generator can make.
    struct Check
    {
        std::string table, problem;
        bool wholeSet;
    };
    // These tables parse, so each fault must come from checkFactoryQuota: an unknown genre, genres
    // out of the generator's order, or a category House cannot make. Only when wholeSet is true
    // are two more faults checked: a category the genre makes that its row leaves empty, and one
    // the table has no column for.
    for (const auto& c : { Check { header + "| 0 | Polka | 1 | 1 | - |\n", "not a genre", false },
                           Check { header + "| 0 | Deep House | 1 | 1 | - |\n| 1 | House | 1 | 1 | - |\n", "out of the generator's genre order", false },
                           Check { "| # | genre | total | Chord |\n| 0 | House | 1 | 1 |\n", "cannot make Chord", false },
                           Check { header + "| 0 | House | 1 | 1 | - |\n", "makes Pad presets but has none", true },
                           Check { header + "| 0 | House | 2 | 1 | 1 |\n", "which the table has no column for", true } })
        EXPECT_NE (checkFactoryQuota (quotaOf (c.table), c.wholeSet).find (c.problem), std::string::npos)
            << c.table << " -> " << checkFactoryQuota (quotaOf (c.table), c.wholeSet);
    // Without the whole-set checks, the small table passes even though it has columns for only
    // three categories.
    EXPECT_EQ (checkFactoryQuota (quotaOf (smallTable), false), "");
}

TEST (FactorySelection, WalksGenresThenCategoryColumnsThenK)
{
    FixedEar fixed { acceptedLevel (-4.5f) };
    const auto selection = selectFactorySet (quotaOf (smallTable), fixed.ear());
    ASSERT_TRUE (selection.finished()) << selection.failure;
    ASSERT_EQ (selection.picks.size(), 5u);
    // Expected order for smallTable: genre rows top to bottom, then category columns left to
    // right, then k upwards. Dash cells such as House Keys and Deep House Pad produce nothing.
    const std::vector<std::tuple<std::string, std::string, int>> order { { "House", "Bass", 0 },      { "House", "Bass", 1 },
                                                                         { "House", "Pad", 0 },       { "Deep House", "Bass", 0 },
                                                                         { "Deep House", "Keys", 0 } };
    for (size_t i = 0; i < order.size(); ++i)
    {
        const auto& pick = selection.picks[i];
        EXPECT_EQ (std::make_tuple (pick.candidate.genre, pick.candidate.category, pick.candidate.k), order[i]);
        // Each pick's seed must match the one derived from its own genre, category, k and attempt,
        // so the attempt number of an accepted retry is part of the seed.
        EXPECT_EQ (pick.candidate.seed, factorySeed (pick.candidate.genre, pick.candidate.category, pick.candidate.k,
                                                     pick.candidate.attempt));
        EXPECT_EQ (pick.preset.category, pick.candidate.category) << "the role asked for is the category made";
        EXPECT_EQ (pick.preset.genre, pick.candidate.genre);
        EXPECT_EQ (pick.master, -4.5f);
    }
    EXPECT_EQ (fixed.heard, 5) << "the ear hears only candidates whose names pass";
    // Every heard candidate was accepted, so extra attempts can only come from names refused
    // before hearing.
    EXPECT_EQ (selection.attempts, 5 + selection.nameRefusals);
}

TEST (FactorySelection, UnheardCandidatesAreTakenOnTrustAndListed)
{
    // An ear returning null leaves the candidate unheard. The selection still takes it, lists it
    // in unheard in pick order, and reports itself as not finished.
    const auto selection = selectFactorySet (quotaOf (smallTable), [] (const FactoryCandidate&, const GeneratedPreset&)
                                             { return (const FactoryLevel*) nullptr; });
    EXPECT_FALSE (selection.finished());
    ASSERT_EQ (selection.unheard.size(), 5u);
    ASSERT_EQ (selection.picks.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ (selection.unheard[i].key(), selection.picks[i].candidate.key());
}

TEST (FactorySelection, AFaultySoundIsRefusedUntilTheAttemptsRunOut)
{
    FixedEar fixed;   // nothing finite, nothing audible
    const auto selection = selectFactorySet (quotaOf (smallTable), fixed.ear());
    EXPECT_TRUE (selection.picks.empty());
    // With nothing accepted, the walk stops at the very first cell, House Bass k 0, after
    // factoryAttemptLimit tries, each refused for its sound or its name. The failure text gives
    // that limit as 64.
    EXPECT_EQ (selection.attempts, factoryAttemptLimit);
    EXPECT_EQ (selection.soundRefusals + selection.nameRefusals, factoryAttemptLimit);
    EXPECT_EQ (selection.failure, "no acceptable preset for House / Bass / k = 0 in 64 attempts");

    // Pointers to members let one loop clear each acceptance flag in turn on an otherwise accepted
    // level. This shows that either flag alone is enough for refusal.
    for (auto broken : { &FactoryLevel::finite, &FactoryLevel::tamed })
    {
        fixed.level = acceptedLevel (0.0f);
        fixed.level.*broken = false;
        EXPECT_FALSE (selectFactorySet (quotaOf (smallTable), fixed.ear()).failure.empty());
    }
    fixed.level = acceptedLevel (0.0f);
    // One decibel below the audibility threshold is refused even though finite and tamed are both
    // set.
    fixed.level.audition.loudness = factoryAudibleLoudnessDb - 1.0f;
    EXPECT_FALSE (selectFactorySet (quotaOf (smallTable), fixed.ear()).failure.empty()) << "a silent preset is refused";
}

TEST (FactorySelection, AGenreThatRunsOutOfNamesFailsNamingThePreset)
{
    // One mood and one category give 14 x 8 = 112 names; a genre cannot hold more.
    FixedEar fixed { acceptedLevel (0.0f) };
    // A single Bass column of 113 asks for one more preset than the 112 names available. The walk
    // must therefore fail at some k of Acid Bass, while every pick made before the failure carries
    // a different name.
    const auto selection = selectFactorySet (quotaOf ("| # | genre | total | Bass |\n| 0 | Acid | 113 | 113 |\n"), fixed.ear());
    ASSERT_FALSE (selection.failure.empty());
    EXPECT_EQ (selection.failure.rfind ("no acceptable preset for Acid / Bass / k = ", 0), 0u) << selection.failure;
    std::set<std::string> names;
    for (const auto& pick : selection.picks)
        EXPECT_TRUE (names.insert (pick.preset.name).second) << pick.preset.name;
}

// With every sound accepted, the walk over the whole table shares names between genres only until
// the limit is reached, and reaches it.
TEST (FactorySelection, NamesAreSharedBetweenGenresUpToTheLimit)
{
    std::string error;
    const auto quota = parseFactoryQuota (factoryset::quotaFile().loadFileAsString().toStdString(), error);
    ASSERT_TRUE (quota.has_value()) << error;
    FixedEar fixed { acceptedLevel (0.0f) };
    const auto selection = selectFactorySet (*quota, fixed.ear());
    ASSERT_TRUE (selection.finished()) << selection.failure;
    ASSERT_EQ ((int) selection.picks.size(), quota->total());
    // Walking the committed table must use up the shared-name allowance exactly, not merely stay
    // under it.
    EXPECT_EQ ((int) selection.sharedNames.size(), factorySharedNameCount);

    // Tracks the genres using each name. A name's second genre makes it shared, and the running
    // count of shared names must never pass factorySharedNameCount; a name used twice within one
    // genre fails the insert check.
    std::map<std::string, std::set<std::string>> genresOfName;
    std::set<std::string> shared;
    for (const auto& pick : selection.picks)
    {
        auto& genres = genresOfName[pick.preset.name];
        EXPECT_TRUE (genres.insert (pick.preset.genre).second) << pick.preset.genre << "/" << pick.preset.name;
        if (genres.size() == 2)
            shared.insert (pick.preset.name);
        ASSERT_LE ((int) shared.size(), factorySharedNameCount);
    }
    // The names found shared by walking the picks must be exactly the set the selection reports.
    EXPECT_EQ (shared, std::set<std::string> (selection.sharedNames.begin(), selection.sharedNames.end()));
}

// Every candidate is levelled for real here: a small table, on one thread and on several.
TEST (FactorySetMaker, WritesTheSameBytesWhateverTheThreadCount)
{
    const auto quota = quotaOf (smallTable);
    std::vector<std::string> lines;
    // Only the single-thread run gets a progress callback, which receives one line per genre row.
    // The four-thread run passes nullptr, which must also be accepted.
    const auto one = makeFactorySet (quota, 1, [&] (const std::string& line) { lines.push_back (line); });
    const auto four = makeFactorySet (quota, 4, nullptr);
    ASSERT_TRUE (one.selection.finished()) << one.selection.failure;
    ASSERT_TRUE (four.selection.finished()) << four.selection.failure;
    EXPECT_EQ (one.rounds, 1);
    EXPECT_EQ (lines.size(), 2u) << "a progress line per genre";

    const auto filesOne = factoryFiles (one.selection);
    const auto filesFour = factoryFiles (four.selection);
    ASSERT_EQ (filesOne.size(), 5u);
    ASSERT_EQ (filesFour.size(), 5u);
    for (size_t i = 0; i < filesOne.size(); ++i)
    {
        EXPECT_EQ (filesOne[i].path, filesFour[i].path);
        EXPECT_EQ (filesOne[i].text, filesFour[i].text);
        // Files come out in pick order, each at genre/name.svpreset, and both runs must agree on
        // every path and every text.
        EXPECT_EQ (filesOne[i].path, one.selection.picks[i].preset.genre + "/" + one.selection.picks[i].preset.name + ".svpreset");
    }
}

// When sounds are refused, later walks take other paths and hear more: the rounds still end in
// exactly what one walk that hears every candidate as it comes would pick.
TEST (FactorySetMaker, RoundsEndInWhatOneHearingWalkPicks)
{
    // Fourteen Techno presets (6 + 4 + 2 + 2) and twelve Hard Techno presets (5 + 3 + 3 + 1). That
    // is enough cells for refusals to force retries in several places.
    const auto quota = quotaOf ("| # | genre | total | Bass | Lead | Stab | Pad | FX |\n"
                                "| 0 | Techno | 14 | 6 | - | 4 | 2 | 2 |\n"
                                "| 1 | Hard Techno | 12 | 5 | 3 | 3 | - | 1 |\n");
    // A stand-in for the levelling that refuses about a third of the sounds and sets the master
    // from the name.
    const FactoryLevelling fake = [] (const GeneratedPreset& preset)
    {
        // The verdict is a hash of the name, the first parameter id and the parameter count, so it
        // depends only on the preset. makeFactorySet and the walk below therefore judge any given
        // preset the same way. The lambda reads params.front(), so it needs a preset with at least
        // one parameter.
        const auto hash = std::hash<std::string> {}(preset.name + "/" + preset.params.front().first
                                                    + std::to_string (preset.params.size()));
        // The master is minus the name length mod 7. For example, an 11-character name gives -4,
        // so masters differ between picks and comparing them checks that each pick kept its own
        // level.
        auto level = acceptedLevel (-(float) (preset.name.size() % 7));
        level.tamed = hash % 3 != 0;
        return level;
    };

    // A deque keeps existing elements in place on push_back, so every pointer the ear has handed
    // back stays valid while the walk holds it.
    std::deque<FactoryLevel> heard;
    const auto walk = selectFactorySet (quota, [&] (const FactoryCandidate&, const GeneratedPreset& preset)
                                        {
                                            heard.push_back (fake (preset));
                                            return &heard.back();
                                        });
    ASSERT_TRUE (walk.finished()) << walk.failure;
    ASSERT_GT (walk.soundRefusals, 0);

    for (int threads : { 1, 3 })
    {
        // For each thread count, more than one round is expected, yet the attempts, sound
        // refusals, candidate keys and masters must all match the single walk.
        const auto made = makeFactorySet (quota, threads, nullptr, fake);
        ASSERT_TRUE (made.selection.finished()) << made.selection.failure;
        EXPECT_GT (made.rounds, 1);
        EXPECT_EQ (made.selection.attempts, walk.attempts);
        EXPECT_EQ (made.selection.soundRefusals, walk.soundRefusals);
        ASSERT_EQ (made.selection.picks.size(), walk.picks.size());
        for (size_t i = 0; i < walk.picks.size(); ++i)
        {
            EXPECT_EQ (made.selection.picks[i].candidate.key(), walk.picks[i].candidate.key());
            EXPECT_EQ (made.selection.picks[i].master, walk.picks[i].master);
        }
    }
}
