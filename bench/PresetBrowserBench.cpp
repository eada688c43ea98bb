#include "processor/SylvorProcessor.h"
#include "ui/browser/PresetBrowser.h"
#include "ui/browser/PresetFilter.h"
#include "ui/look/NeonLookAndFeel.h"
#include "tests/support/ScopedTestHome.h"

#include <benchmark/benchmark.h>

#include <memory>

// What the preset browser costs while the user types and clicks: the filter over the factory
// library (1216 presets) and over a synthetic one of 10 000, for an empty search, one keystroke,
// a genre, "Favourites" and "Top Rated" with 300 ratings; rebuilding the genre list and chips when
// the browser opens; painting one screen of rows. And how long "Generate" holds the message thread.
namespace
{
struct BrowserBench
{
    juce::ScopedJuceInitialiser_GUI framework;
    ScopedTestHome home;
    SylvorProcessor processor;
    ui::NeonLookAndFeel lookAndFeel;
    std::unique_ptr<ui::PresetBrowser> browser;
    PresetLibrary synthetic;

    BrowserBench()
    {
        mark (processor.presetLibrary);
        browser = std::make_unique<ui::PresetBrowser> (processor);
        browser->setLookAndFeel (&lookAndFeel);
        browser->setBounds (0, 0, 1168, 624);
        browser->setVisible (true);

        // 80 genres of 125 presets in ten categories, in library order.
        const char* categories[] = { "Arp", "Bass", "Bell", "Chord", "FX", "Keys", "Lead", "Pad", "Pluck", "Stab" };
        for (int i = 0; i < 10000; ++i)
        {
            PresetEntry entry;
            entry.genre = "Genre " + juce::String (i / 125);
            entry.category = categories[(i / 12) % 10];
            entry.name = "Sound " + juce::String (i);
            entry.isFactory = i % 7 != 0;
            synthetic.presets.push_back (entry);
        }
        mark (synthetic);
    }

    ~BrowserBench() { browser.reset(); }

    // 300 ratings and 60 favourites spread over the library, set without writing library.json.
    static void mark (PresetLibrary& library)
    {
        const int n = (int) library.presets.size();
        for (int k = 0; k < 300; ++k)
        {
            const auto& entry = library.presets[(size_t) ((k * 7919) % n)];
            library.ratings.set (juce::Identifier (presetKey (entry)), 1 + k % 5);
            if (k % 5 == 0)
                library.favourites.add (presetKey (entry));
        }
    }

    static BrowserBench& get()
    {
        static BrowserBench bench;
        return bench;
    }
};

ui::PresetFilter filterFor (int kind, const PresetLibrary& library)
{
    ui::PresetFilter filter;
    switch (kind)
    {
        case 1: filter.search = "a"; break;
        case 2: filter.genre = library.presets[library.presets.size() / 2].genre; break;
        case 3: filter.favouritesOnly = true; break;
        case 4: filter.topRated = true; break;
        default: break;
    }
    return filter;
}

// Arguments: the library (0 factory, 1 synthetic) and the filter (0 empty search, 1 one
// keystroke, 2 a genre, 3 "Favourites", 4 "Top Rated").
void BM_FilterPresets (benchmark::State& state)
{
    auto& bench = BrowserBench::get();
    const auto& library = state.range (0) == 0 ? bench.processor.presetLibrary : bench.synthetic;
    const auto filter = filterFor ((int) state.range (1), library);
    size_t shown = 0;
    for (auto _ : state)
    {
        const auto rows = ui::filterPresets (library, filter);
        shown = rows.size();
        benchmark::DoNotOptimize (rows.data());
    }
    state.counters["presets"] = (double) library.presets.size();
    state.counters["shown"] = (double) shown;
}
BENCHMARK (BM_FilterPresets)
    ->ArgsProduct ({ { 0, 1 }, { 0, 1, 2, 3, 4 } })
    ->ArgNames ({ "library", "filter" })
    ->Unit (benchmark::kMicrosecond);

// What one keystroke in the search field costs the browser: filtering, the list's update and the
// repaint requests.
void BM_BrowserRefilterOnKeystroke (benchmark::State& state)
{
    auto& browser = *BrowserBench::get().browser;
    auto& search = browser.getSearchBox();
    search.setText ("a", juce::dontSendNotification);
    for (auto _ : state)
        browser.refilter();
    search.setText ({}, juce::dontSendNotification);
    browser.refilter();
}
BENCHMARK (BM_BrowserRefilterOnKeystroke)->Unit (benchmark::kMicrosecond);

void BM_RebuildFilters (benchmark::State& state)
{
    auto& browser = *BrowserBench::get().browser;
    for (auto _ : state)
        browser.rebuildFilters();
}
BENCHMARK (BM_RebuildFilters)->Unit (benchmark::kMicrosecond);

// The preset list as the screen shows it (16 and a half rows) at display scale 1 and 2.
void BM_PaintOneScreenOfRows (benchmark::State& state)
{
    auto& list = BrowserBench::get().browser->getPresetList();
    const float scale = (float) state.range (0);
    juce::Image image (juce::Image::ARGB, (int) ((float) list.getWidth() * scale), (int) ((float) list.getHeight() * scale), true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        list.paintEntireComponent (g, false);
        benchmark::DoNotOptimize (image.getPixelAt (10, 10));
    }
}
BENCHMARK (BM_PaintOneScreenOfRows)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);

// One generation from the menu, which renders and levels the sound on the message thread: the
// time the editor does not respond. Arguments pick the audition phrase by role: 0 a bass, 1 a
// pad (the shortest render), 2 an effect (the longest).
void BM_GenerateBlocksTheMessageThread (benchmark::State& state)
{
    auto& processor = BrowserBench::get().processor;
    const char* roles[] = { "Bass", "Pad", "FX" };
    const juce::String role (roles[state.range (0)]);
    for (auto _ : state)
        benchmark::DoNotOptimize (processor.loadGeneratedPreset ("Techno", role));
}
BENCHMARK (BM_GenerateBlocksTheMessageThread)->DenseRange (0, 2)->Iterations (4)->Unit (benchmark::kMillisecond);
} // namespace
