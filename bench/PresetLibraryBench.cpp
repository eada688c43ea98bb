#include "processor/SylvorProcessor.h"
#include "presets/PresetLibrary.h"
#include "tests/support/ScopedTestHome.h"

#include <benchmark/benchmark.h>

// What the factory set costs the app when it opens: parsing the 1216 embedded texts (once per
// process) and building the processor, whose library copies and sorts the parsed list. Loading
// one preset is the yardstick.
namespace
{
void BM_ParseFactoryPresets (benchmark::State& state)
{
    size_t count = 0;
    for (auto _ : state)
    {
        const auto entries = readFactoryPresets();
        count = entries.size();
        benchmark::DoNotOptimize (entries.data());
    }
    state.counters["presets"] = (double) count;
}
BENCHMARK (BM_ParseFactoryPresets)->Unit (benchmark::kMillisecond);

void BM_ConstructProcessorWithFactorySet (benchmark::State& state)
{
    ScopedTestHome home;
    // The first processor of a process also parses the set (above) and builds the factory
    // wavetables; both are kept for the process, so that one is left out.
    const auto first = std::make_unique<SylvorProcessor>();
    for (auto _ : state)
    {
        auto processor = std::make_unique<SylvorProcessor>();
        benchmark::DoNotOptimize (processor.get());
    }
    state.counters["presets"] = (double) first->presetLibrary.presets.size();
}
BENCHMARK (BM_ConstructProcessorWithFactorySet)->Unit (benchmark::kMillisecond);

void BM_LoadOneFactoryPreset (benchmark::State& state)
{
    ScopedTestHome home;
    SylvorProcessor processor;
    int index = 0;
    for (auto _ : state)
    {
        processor.loadLibraryPreset (index);
        index = (index + 97) % (int) processor.presetLibrary.presets.size();
    }
}
BENCHMARK (BM_LoadOneFactoryPreset)->Unit (benchmark::kMillisecond);
} // namespace
