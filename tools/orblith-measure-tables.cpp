// Measures what the user waits for when tables are large, on the processor the app runs:
//
//     orblith-measure-tables commits    # wavetable editor commits on a 256-frame table
//     orblith-measure-tables library    # save and start-up with 30 user presets of three full tables
//     orblith-measure-tables startup    # one start (the library measurement runs this)
//
// Uses only the processor's public calls, so bench/compare-tables.sh can build this same file
// against another revision and run both in one go. Times are CPU time of the whole process (the
// paced audio thread included, as a process monitor sees it); memory is the resident set.
#include "processor/SylvorProcessor.h"
#include "core/wavetable/FrameTools.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include <time.h>
#include <unistd.h>

namespace
{
double processCpuMs()
{
    timespec t {};
    clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &t);
    return (double) t.tv_sec * 1000.0 + (double) t.tv_nsec / 1.0e6;
}

double wallMs()
{
    return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now().time_since_epoch()).count();
}

double residentMb()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen ("/proc/self/statm", "r"))
    {
        if (std::fscanf (f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose (f);
    }
    return (double) resident * (double) sysconf (_SC_PAGESIZE) / (1024.0 * 1024.0);
}

double median (std::vector<double> v)
{
    std::sort (v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// A note held on oscillator A's user table, rendered in 256-sample blocks at the pace of a 48 kHz
// device, on a thread of its own as the app's audio device would.
struct PacedAudio
{
    SylvorProcessor& processor;
    std::atomic<bool> stop { false };
    std::thread thread;

    explicit PacedAudio (SylvorProcessor& p) : processor (p)
    {
        processor.setPlayConfigDetails (0, 2, 48000.0, 256);
        processor.prepareToPlay (48000.0, 256);
        thread = std::thread ([this]
                              {
                                  juce::AudioBuffer<float> buffer (2, 256);
                                  bool first = true;
                                  auto next = std::chrono::steady_clock::now();
                                  while (! stop.load())
                                  {
                                      juce::MidiBuffer midi;
                                      if (first)
                                          midi.addEvent (juce::MidiMessage::noteOn (1, 57, (juce::uint8) 100), 0);
                                      first = false;
                                      processor.processBlock (buffer, midi);
                                      next += std::chrono::microseconds (5333);
                                      std::this_thread::sleep_until (next);
                                  }
                              });
    }

    ~PacedAudio()
    {
        stop = true;
        thread.join();
    }
};

UserTable morphedTable (int frames, float brightness)
{
    std::vector<float> saw (400);
    for (size_t h = 0; h < saw.size(); ++h)
        saw[h] = brightness / (float) (h + 1);
    UserTable table;
    table.name = "Measured";
    table.frames = { harmonicsToFrame ({ 1.0f }), harmonicsToFrame (saw) };
    morphFrames (table, frames);
    return table;
}

// What the editor does on a commit: the processor gets its own copy of the table.
void commit (SylvorProcessor& processor, int osc, const UserTable& table)
{
    UserTable copy = table;
    processor.setUserTable (osc, std::move (copy));
}

int measureCommits()
{
    SylvorProcessor processor;
    PacedAudio audio (processor);
    auto table = morphedTable (256, 0.6f);
    commit (processor, 0, table);
    commit (processor, 0, table);
    std::this_thread::sleep_for (std::chrono::milliseconds (50));
    const double rssBefore = residentMb();

    // Pen releases: one frame redrawn per commit, 100 commits, a short pause between them as a
    // user leaves (the audio keeps running).
    std::vector<double> pen;
    double rssAfter21 = 0.0;
    for (int i = 0; i < 100; ++i)
    {
        auto& frame = table.frames[(size_t) ((i * 37) % 256)];
        for (size_t s = 0; s < 200; ++s)
            frame[(s * 7 + (size_t) i) % frame.size()] *= 0.9f;
        const double start = processCpuMs();
        commit (processor, 0, table);
        pen.push_back (processCpuMs() - start);
        if (i == 20)
            rssAfter21 = residentMb();
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
    const double rssAfter100 = residentMb();

    // Strip clicks: a commit of the unchanged table.
    std::vector<double> click;
    for (int i = 0; i < 20; ++i)
    {
        const double start = processCpuMs();
        commit (processor, 0, table);
        click.push_back (processCpuMs() - start);
    }

    // Morphs to 256 frames: every frame new.
    std::vector<double> morph;
    for (int i = 0; i < 10; ++i)
    {
        const auto morphed = morphedTable (256, 0.3f + 0.05f * (float) i);
        const double start = processCpuMs();
        commit (processor, 0, morphed);
        morph.push_back (processCpuMs() - start);
    }
    const double rssEnd = residentMb();

    std::printf ("commit_pen_release_ms %.2f\n", median (pen));
    std::printf ("commit_strip_click_ms %.2f\n", median (click));
    std::printf ("commit_morph_256_ms %.2f\n", median (morph));
    std::printf ("rss_before_mb %.1f\n", rssBefore);
    std::printf ("rss_growth_after_21_commits_mb %.1f\n", rssAfter21 - rssBefore);
    std::printf ("rss_growth_after_100_commits_mb %.1f\n", rssAfter100 - rssBefore);
    std::printf ("rss_growth_after_morphs_mb %.1f\n", rssEnd - rssBefore);
    return 0;
}

juce::File freshHome (const char* name)
{
    auto home = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (name);
    home.deleteRecursively();
    home.createDirectory();
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    return home;
}

// One start of a fresh process (the framework, the factory set and the library scan, as the app
// starts them before its window), timed from outside, so every run pays what a start pays.
double startUpMs (const char* self)
{
    const juce::String command = juce::String ("'") + self + "' startup > /dev/null";
    const double start = wallMs();
    if (std::system (command.toRawUTF8()) != 0)
        return -1.0;
    return wallMs() - start;
}

int measureLibrary (const char* self)
{
    constexpr int presets = 30;
    const auto emptyHome = freshHome ("orblith-measure-empty");
    std::vector<double> emptyStart, fullStart, saves;
    for (int i = 0; i < 5; ++i)
        emptyStart.push_back (startUpMs (self));

    const auto home = freshHome ("orblith-measure-library");
    {
        // One preset of three full user tables, written through the processor; the other 29 are
        // copies under their own names (writing each through a save would take minutes where a
        // save rescans).
        SylvorProcessor processor;
        for (int osc = 0; osc < 3; ++osc)
            processor.setUserTable (osc, morphedTable (256, 0.4f + 0.1f * (float) osc));
        const auto first = processor.savePreset ("Big 0", "Measured", "Pads");
        if (first == juce::File())
        {
            std::fprintf (stderr, "could not save\n");
            return 1;
        }
        const auto text = first.loadFileAsString();
        for (int i = 1; i < presets; ++i)
            first.getSiblingFile ("Big " + juce::String (i) + ".svpreset")
                .replaceWithText (text.replaceFirstOccurrenceOf ("\"Big 0\"", "\"Big " + juce::String (i) + "\""));
        std::printf ("preset_file_mb %.1f\n", (double) first.getSize() / (1024.0 * 1024.0));
    }
    for (int i = 0; i < 5; ++i)
        fullStart.push_back (startUpMs (self));

    {
        // Saving a preset that itself holds three full tables, into that library.
        SylvorProcessor processor;
        for (int osc = 0; osc < 3; ++osc)
            processor.setUserTable (osc, morphedTable (256, 0.45f + 0.1f * (float) osc));
        for (int i = 0; i < 5; ++i)
        {
            const double start = processCpuMs();
            processor.savePreset ("Saved " + juce::String (i % 2), "Measured", "Keys");
            saves.push_back (processCpuMs() - start);
        }
        std::printf ("library_entries %d\n", (int) processor.presetLibrary.presets.size());
    }

    std::printf ("startup_empty_library_ms %.1f\n", median (emptyStart));
    std::printf ("startup_30_full_presets_ms %.1f\n", median (fullStart));
    std::printf ("startup_ratio %.2f\n", median (fullStart) / std::max (median (emptyStart), 1.0e-3));
    std::printf ("save_with_30_full_presets_ms %.1f\n", median (saves));
    emptyHome.deleteRecursively();
    home.deleteRecursively();
    return 0;
}

int startUp()
{
    SylvorProcessor processor;
    std::printf ("%d\n", (int) processor.presetLibrary.presets.size());
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI framework;
    const juce::String mode = argc > 1 ? argv[1] : "";
    if (mode == "commits")
        return measureCommits();
    if (mode == "library")
        return measureLibrary (argv[0]);
    if (mode == "startup")
        return startUp();
    std::fprintf (stderr, "usage: orblith-measure-tables commits|library\n");
    return 2;
}
