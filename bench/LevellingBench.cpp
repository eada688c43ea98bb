#include "generator/GenreTable.h"
#include "generator/GeneratePreset.h"
#include "generator/GeneratorRoles.h"
#include "generator/OfflineLevelling.h"
#include "core/wavetable/WavetableBank.h"

#include <benchmark/benchmark.h>

#include <vector>

// Levelling a generated preset offline (its audition rendered through a private engine and
// measured), in processor seconds per preset: across every role, genres and seeds varied. The
// factory bank is built once per process and shared, so this is the cost of a preset in a process
// that levels many (a process that levels one pays the bank too: BM_BuildFactoryBank).
namespace
{
void BM_LevelGeneratedPreset (benchmark::State& state)
{
    sv::sharedFactoryBank();
    const auto& roles = sv::generatorRoles();
    const auto& genres = sv::genreNames();
    std::vector<sv::GeneratedPreset> presets;
    for (size_t i = 0; i < roles.size(); ++i)
        presets.push_back (sv::generatePreset (genres[(i * 7) % genres.size()], roles[i], (int) (1000 + i)));

    size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (sv::levelGeneratedPreset (presets[next]));
        next = (next + 1) % presets.size();
    }
    state.counters["presets"] = (double) presets.size();
}
BENCHMARK (BM_LevelGeneratedPreset)->Unit (benchmark::kMillisecond);

// The five factory tables from their formulas: what the first engine of a process waits for.
void BM_BuildFactoryBank (benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize (sv::buildFactoryBank());
}
BENCHMARK (BM_BuildFactoryBank)->Unit (benchmark::kMillisecond);
} // namespace
