/*
 * Builds the factory preset set by repeatedly walking the quota, levelling every candidate the
 * walk could not yet judge, and walking again until a walk needs no new levels. The ear answers
 * each walk from the heard map and returns null for candidates not levelled yet. Each round groups
 * those unheard candidates by genre and levels the groups across threads. It then files each level
 * under its candidate's key, so the next walk finds it. factoryFiles and factoryPresetText turn a
 * finished walk's picks into path and text pairs.
 */
#include "generator/FactorySetMaker.h"

#include "generator/GeneratedDocument.h"
#include "presets/FactoryDocumentText.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

namespace sv
{
namespace
{
// One genre's share of a round. levels is filled by a single worker with one level per candidate,
// at the same index as in candidates.
struct GenreWork
{
    std::string genre;
    std::vector<FactoryCandidate> candidates;
    std::vector<FactoryLevel> levels;
};

// The unheard candidates grouped by genre, each group in making order.
std::vector<GenreWork> groupByGenre (const std::vector<FactoryCandidate>& unheard)
{
    std::vector<GenreWork> work;
    for (const auto& candidate : unheard)
    {
        // A new group starts whenever the genre differs from the previous candidate's, so a genre
        // that returns after another forms a second group. For example, House, House, Techno,
        // House gives three groups of 2, 1 and 1.
        if (work.empty() || work.back().genre != candidate.genre)
            work.push_back ({ candidate.genre, {}, {} });
        work.back().candidates.push_back (candidate);
    }
    return work;
}

// Formats value with the given number of decimals, so 2.345 with 1 decimal becomes "2.3".
std::string fixed (double value, int decimals)
{
    char text[32];
    std::snprintf (text, sizeof (text), "%.*f", decimals, value);
    return text;
}

void levelInParallel (std::vector<GenreWork>& work, int threads, const std::function<void (const std::string&)>& progress,
                      const FactoryLevelling& level)
{
    // Each post-increment claims a distinct genre index, and a worker stops once its claimed index
    // passes the end, so each genre is levelled by exactly one thread.
    std::atomic<size_t> next { 0 };
    // Counts finished genres. It is only bumped under reportLock, so the "[n/total]" numbers reach
    // progress in increasing order.
    std::atomic<size_t> done { 0 };
    std::mutex reportLock;

    auto worker = [&]
    {
        for (size_t i = next++; i < work.size(); i = next++)
        {
            // No other thread touches this genre's entries, so the pushes into levels need no
            // lock.
            auto& genre = work[i];
            const auto started = std::chrono::steady_clock::now();
            int refused = 0;
            for (const auto& candidate : genre.candidates)
            {
                // The preset is rebuilt from genre, category (passed as the role) and seed.
                // Because generatePreset is deterministic, this is the same sound the walk named.
                const auto preset = generatePreset (candidate.genre, candidate.category, candidate.seed);
                genre.levels.push_back (level (preset));
                refused += genre.levels.back().accepted() ? 0 : 1;
            }
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;

            // Serialises the progress callback, so it is never entered from two threads at once,
            // and each line's count matches its genre.
            const std::lock_guard<std::mutex> lock (reportLock);
            const auto finished = ++done;
            if (progress)
                progress ("[" + std::to_string (finished) + "/" + std::to_string (work.size()) + "] " + genre.genre + ": "
                          + std::to_string (genre.candidates.size()) + " levelled, " + std::to_string (refused)
                          + " refused by sound, " + fixed (took.count(), 1) + " s");
        }
    };

    std::vector<std::thread> pool;
    // Clamped to at least 1 and at most the number of genres. For example, 8 threads over 3 genres
    // starts 2 extra threads, and the caller works as the third; with no genres the caller's loop
    // ends at once.
    const int count = std::max (1, std::min (threads, (int) work.size()));
    for (int t = 1; t < count; ++t)
        pool.emplace_back (worker);
    // The calling thread works too, and the joins ensure every level is written before
    // makeFactorySet reads work.
    worker();
    for (auto& thread : pool)
        thread.join();
}
} // namespace

FactorySet makeFactorySet (const FactoryQuota& quota, int threads, const std::function<void (const std::string&)>& progress,
                           const FactoryLevelling& level)
{
    FactorySet set;
    // The returned pointer points into set.heard; std::map keeps element addresses stable while
    // later rounds insert.
    const FactoryEar ear = [&set] (const FactoryCandidate& candidate, const GeneratedPreset&) -> const FactoryLevel*
    {
        const auto found = set.heard.find (candidate.key());
        return found == set.heard.end() ? nullptr : &found->second;
    };

    // Each round adds every unheard candidate to heard, so any later walk that meets the same
    // candidate gets its level instead of taking it on trust.
    for (;;)
    {
        set.selection = selectFactorySet (quota, ear);
        if (set.selection.unheard.empty())
            return set;

        ++set.rounds;
        // The first round is not announced; only later rounds report how many more candidates need
        // levelling.
        if (progress && set.rounds > 1)
            progress ("round " + std::to_string (set.rounds) + ": " + std::to_string (set.selection.unheard.size())
                      + " more candidates to level");
        auto work = groupByGenre (set.selection.unheard);
        levelInParallel (work, threads, progress, level);
        // emplace leaves an existing key untouched, so if a key appears twice, its first level is
        // the one kept.
        for (const auto& genre : work)
            for (size_t i = 0; i < genre.candidates.size(); ++i)
                set.heard.emplace (genre.candidates[i].key(), genre.levels[i]);
    }
}

std::string factoryPresetText (const GeneratedPreset& preset, float master)
{
    return factoryDocumentText (generatedPresetDocument (preset, (double) master, factoryPresetAuthor, factoryDocumentVersion));
}

std::vector<FactoryFile> factoryFiles (const FactorySelection& selection)
{
    std::vector<FactoryFile> files;
    files.reserve (selection.picks.size());
    for (const auto& pick : selection.picks)
        files.push_back ({ pick.preset.genre + "/" + pick.preset.name + ".svpreset", factoryPresetText (pick.preset, pick.master) });
    return files;
}

} // namespace sv
