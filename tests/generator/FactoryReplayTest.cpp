/*
 * The factory selection is run again, with its sound judge answered from the committed preset
 * files instead of rendering. A candidate is taken only when its regenerated text matches a
 * committed file byte for byte. Every other candidate is levelled for real, and it must fail that
 * levelling. The first test requires the replay to reproduce every committed file exactly. The
 * second re-levels a sample of the picks and compares the masters.
 */
#include "generator/FactoryQuota.h"
#include "generator/FactorySelection.h"
#include "generator/FactorySetMaker.h"
#include "tests/support/CommittedFactorySet.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <mutex>

using namespace sv;

namespace
{
// The walk over the quota again, judging sounds by the committed set instead of levelling: a
// candidate whose file is committed with these very parameters was accepted at the committed
// master; any other candidate whose name passed must have been refused for its sound, which is
// checked by levelling it.
struct Replay
{
    std::map<std::string, std::string> committed;   // path -> bytes
    // A deque, because the judge returns pointers to its elements, and push_back on a deque leaves
    // references to earlier elements valid.
    std::deque<FactoryLevel> levels;
    std::vector<std::string> refused, refusedWrongly;
    FactorySelection selection;

    Replay()
    {
        for (const auto& file : factoryset::committedSet())
            committed[file.path()] = file.bytes;

        std::string error;
        const auto quota = parseFactoryQuota (factoryset::quotaFile().loadFileAsString().toStdString(), error);
        EXPECT_TRUE (quota.has_value()) << error;
        // The selection is left default-constructed, so the tests' finished() assertion then
        // fails.
        if (! quota)
            return;

        selection = selectFactorySet (*quota, [this] (const FactoryCandidate& candidate, const GeneratedPreset& preset)
        {
            const auto found = committed.find (preset.genre + "/" + preset.name + ".svpreset");
            if (found != committed.end())
            {
                const float master = committedMaster (found->second);
                // A committed file with this name but different bytes, such as changed parameters,
                // falls through and is levelled like any other candidate.
                if (factoryPresetText (preset, master) == found->second)
                {
                    FactoryLevel level;
                    // No audio is rendered for a committed match. The level carries only the
                    // committed master and the flags needed to pass.
                    level.finite = level.tamed = true;
                    level.audition.loudness = 0.0f;
                    level.master = master;
                    levels.push_back (level);
                    return &levels.back();
                }
            }
            refused.push_back (candidate.key());
            levels.push_back (levelFactoryPreset (preset));
            // A refused candidate that levelling would accept is a sound the walk could have taken
            // but the committed set lacks.
            if (levels.back().accepted())
                refusedWrongly.push_back (candidate.key() + " " + preset.name);
            return &levels.back();
        });
    }

    static float committedMaster (const std::string& bytes)
    {
        juce::var document;
        juce::JSON::parse (juce::String (bytes), document);
        return (float) (double) document["params"]["master"];
    }
};
} // namespace

TEST (FactoryReplay, WalkingTheQuotaAgainGivesTheCommittedSet)
{
    const Replay replay;
    const auto& selection = replay.selection;
    ASSERT_TRUE (selection.finished()) << selection.failure;
    EXPECT_EQ (replay.refusedWrongly, std::vector<std::string>()) << "accepted by sound but not committed";
    EXPECT_EQ ((int) selection.sharedNames.size(), factorySharedNameCount);

    const auto files = factoryFiles (selection);
    // Equal counts plus a match for each file rule out both extra and missing presets.
    ASSERT_EQ (files.size(), replay.committed.size());
    for (const auto& file : files)
    {
        const auto found = replay.committed.find (file.path);
        ASSERT_NE (found, replay.committed.end()) << file.path;
        EXPECT_EQ (file.text, found->second) << file.path;
    }
    std::cout << "[ replay   ] " << selection.attempts << " attempts, " << replay.refused.size() << " refused by sound"
              << std::endl;
}

// Levelling a sample of the set again gives the master that was committed.
TEST (FactoryReplay, LevellingASampleAgainGivesTheCommittedMaster)
{
    const Replay replay;
    ASSERT_TRUE (replay.selection.finished()) << replay.selection.failure;
    const auto& picks = replay.selection.picks;

    std::vector<size_t> sample;
    // Every 48th pick from the first one keeps the rendering cost low.
    for (size_t i = 0; i < picks.size(); i += 48)
        sample.push_back (i);
    std::vector<float> masters (sample.size());
    // Each task writes only its own slot of masters, so the tasks share no written state.
    factoryset::parallelFor ((int) sample.size(), [&] (int i) { masters[(size_t) i] = levelFactoryPreset (picks[sample[(size_t) i]].preset).master; });

    for (size_t i = 0; i < sample.size(); ++i)
    {
        const auto& pick = picks[sample[i]];
        EXPECT_NEAR (masters[i], pick.master, 0.02f) << pick.preset.genre << "/" << pick.preset.name;
    }
}
