// Makes the factory preset set from the quota table and writes it as preset files:
//   orblith-make-factory [--out DIR] [--jobs N]
// The table is tools/factory-quota.md; the files go to resources/presets/<genre>/<name>.svpreset
// (or below DIR), replacing the set that was there. The same build writes the same bytes whatever
// the number of threads (all cores by default).

#include "generator/FactoryQuota.h"
#include "generator/FactorySetMaker.h"
#include "presets/PresetResourceNames.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <thread>

namespace
{
// Argument problems exit with 2, while fail below returns 1 for a set that could not be made or
// written.
int usage (const std::string& problem)
{
    std::cerr << "orblith-make-factory: " << problem << "\n"
              << "usage: orblith-make-factory [--out DIR] [--jobs N]\n";
    return 2;
}

int fail (const std::string& problem)
{
    std::cerr << "orblith-make-factory: FAILED: " << problem << "\n";
    return 1;
}

// The lookup compares hashes only, so two resource names with one hash would hide a preset.
std::string firstHashClash (const std::vector<sv::FactoryFile>& files)
{
    std::vector<std::string> paths;
    for (const auto& file : files)
        paths.push_back (file.path);
    // Sorting the paths makes the reported clash the same on every run, whatever order the files
    // came in.
    std::sort (paths.begin(), paths.end());
    std::vector<std::string> fileNames;
    // The text after the first '/' drops the genre folder: "Pads/Warm.svpreset" gives
    // "Warm.svpreset"; a path without '/' is kept whole, since npos + 1 wraps to 0.
    for (const auto& path : paths)
        fileNames.push_back (path.substr (path.find ('/') + 1));

    std::map<std::uint32_t, std::string> byHash;
    // emplace keeps the first name for a hash and reports not fresh for a later one, which is
    // returned paired with that first name.
    for (const auto& name : presetResourceNamesFor (fileNames))
        if (const auto [at, fresh] = byHash.emplace (presetResourceHash (name.c_str()), name); ! fresh)
            return at->second + " and " + name;
    // An empty string means every name has its own hash.
    return {};
}

// Writes every file whose bytes differ and removes preset files the set no longer holds.
bool writeSet (const juce::File& folder, const std::vector<sv::FactoryFile>& files, std::string& error)
{
    // Full paths of every file in the set, so the sweep below can tell stale presets from wanted
    // ones.
    std::set<juce::String> wanted;
    for (const auto& file : files)
    {
        const auto target = folder.getChildFile (juce::String (file.path));
        wanted.insert (target.getFullPathName());
        juce::MemoryBlock existing;
        // A file whose bytes already match is left untouched; the size test comes first so
        // std::equal never reads past the loaded data.
        if (target.existsAsFile() && target.loadFileAsData (existing) && existing.getSize() == file.text.size()
            && std::equal (file.text.begin(), file.text.end(), (const char*) existing.getData()))
            continue;
        // The genre folder is created for a new genre; the first write that fails stops the whole
        // run.
        if (! target.getParentDirectory().createDirectory().wasOk()
            || ! target.replaceWithData (file.text.data(), file.text.size()))
        {
            error = "cannot write " + target.getFullPathName().toStdString();
            return false;
        }
    }

    // The sweep is recursive and covers every .svpreset below the folder, not only those in genre
    // folders.
    for (const auto& stale : folder.findChildFiles (juce::File::findFiles, true, "*.svpreset"))
        if (wanted.count (stale.getFullPathName()) == 0 && ! stale.deleteFile())
        {
            error = "cannot remove " + stale.getFullPathName().toStdString();
            return false;
        }
    // Only direct subfolders left with no files or folders are removed, and a failed removal does
    // not stop the run.
    for (const auto& genre : folder.findChildFiles (juce::File::findDirectories, false))
        if (genre.findChildFiles (juce::File::findFilesAndDirectories, true).isEmpty())
            genre.deleteFile();
    return true;
}
} // namespace

int main (int argc, char** argv)
{
    const juce::File source (ORBLITH_SOURCE_DIR);
    auto out = source.getChildFile ("resources/presets");
    // hardware_concurrency may report 0 when unknown, so at least one thread is used.
    int jobs = (int) std::max (1u, std::thread::hardware_concurrency());

    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // Both flags take a value, so anything else is refused before the value is read.
        if (arg != "--out" && arg != "--jobs")
            return usage ("unknown argument \"" + arg + "\"");
        if (i + 1 >= argc)
            return usage (arg + " needs a value");
        const std::string value = argv[++i];
        // A relative --out is resolved against the working directory; for --jobs, digits only and
        // non-empty are tested before stoi, so stoi sees no sign or letters, and the parsed count
        // is stored in jobs and must lie in 1..1024.
        if (arg == "--out")
            out = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (value));
        else if (! juce::String (value).containsOnly ("0123456789") || value.empty() || (jobs = std::stoi (value)) < 1 || jobs > 1024)
            return usage ("--jobs needs a thread count from 1 to 1024, not \"" + value + "\"");
    }

    const auto quotaFile = source.getChildFile ("tools/factory-quota.md");
    std::string error;
    const auto quota = sv::parseFactoryQuota (quotaFile.loadFileAsString().toStdString(), error);
    if (! quota)
        return fail (quotaFile.getFullPathName().toStdString() + ": " + error);
    if (const auto problem = sv::checkFactoryQuota (*quota, true); ! problem.empty())
        return fail (quotaFile.getFullPathName().toStdString() + ": " + problem);

    std::cout << "Making " << quota->total() << " factory presets in " << quota->rows.size() << " genres on " << jobs
              << " threads" << std::endl;
    const auto started = std::chrono::steady_clock::now();
    // Each progress line from the maker is printed as it arrives.
    const auto set = sv::makeFactorySet (*quota, jobs, [] (const std::string& line) { std::cout << line << std::endl; });
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;

    const auto& selection = set.selection;
    if (! selection.failure.empty())
        return fail (selection.failure);
    // The number of names shared between genres must equal factorySharedNameCount exactly; more or
    // fewer fails.
    if ((int) selection.sharedNames.size() != sv::factorySharedNameCount)
        return fail ("the set shares " + std::to_string (selection.sharedNames.size()) + " names between genres, not "
                     + std::to_string (sv::factorySharedNameCount));

    const auto files = sv::factoryFiles (selection);
    // The shared-name and hash checks run before writeSet, so a refused set leaves the output
    // folder as it was.
    if (const auto clash = firstHashClash (files); ! clash.empty())
        return fail ("the resource names " + clash + " have the same lookup hash");
    if (! writeSet (out, files, error))
        return fail (error);

    int lowered = 0;
    // A pick counts as lowered when its stored master is below the levelled master; at() throws if
    // a pick has no entry in heard.
    for (const auto& pick : selection.picks)
        lowered += set.heard.at (pick.candidate.key()).master < set.heard.at (pick.candidate.key()).levelledMaster ? 1 : 0;

    char seconds[32];
    std::snprintf (seconds, sizeof (seconds), "%.1f", took.count());
    std::cout << "Wrote " << files.size() << " presets in " << quota->rows.size() << " genres to "
              << out.getFullPathName() << "\n"
              << "  " << selection.attempts << " attempts: " << selection.nameRefusals << " refused by name ("
              << selection.duplicateRefusals << " sounding like a preset taken before), "
              << selection.soundRefusals << " by sound; " << set.heard.size() << " levelled in " << set.rounds
              << (set.rounds == 1 ? " round" : " rounds") << "\n"
              << "  " << selection.sharedNames.size() << " names shared between genres; " << lowered
              << " presets turned down so the played chord or note stays below " << sv::factoryPeakCeilingDb
              << " dBFS at 120 and 124 BPM\n"
              << "  " << seconds << " s on " << jobs << " threads" << std::endl;
    return 0;
}
