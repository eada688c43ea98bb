#pragma once

#include "generator/FactorySelection.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sv
{

// The made factory set: the final walk over the quota and what was heard on the way.
struct FactorySet
{
    FactorySelection selection;
    std::map<std::string, FactoryLevel> heard;   // by FactoryCandidate::key
    int rounds = 0;                              // walks that had to hear candidates first
};

// Makes the factory set on the given number of threads. Each round walks the quota (fast: names
// only) and then levels every candidate the walk took on trust, genres in parallel and each
// genre's candidates in their own order, until a walk takes nothing on trust. Only the order of
// the work depends on the threads; what is heard, and so the set, does not. progress receives
// one line per genre levelled. level judges one candidate's sound (levelFactoryPreset unless
// another is given); it must depend on the preset alone.
using FactoryLevelling = std::function<FactoryLevel (const GeneratedPreset&)>;
FactorySet makeFactorySet (const FactoryQuota& quota, int threads, const std::function<void (const std::string&)>& progress,
                           const FactoryLevelling& level = levelFactoryPreset);

// One file of the set: "<genre>/<name>.svpreset" and its text in the factory form.
struct FactoryFile
{
    std::string path;
    std::string text;
};

// The files of a walk's picks, in making order.
std::vector<FactoryFile> factoryFiles (const FactorySelection& selection);

// The text of one pick in the factory form.
std::string factoryPresetText (const GeneratedPreset& preset, float master);

} // namespace sv
