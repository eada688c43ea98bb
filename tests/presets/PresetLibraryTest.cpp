/*
 * Tests for the preset library: where its folder lies, which files a scan lists or refuses, the
 * one sort order that factory and user entries share, how a save turns a genre and a name into a
 * file inside the folder, and that a failed write keeps the old file. Each test gets a fresh home
 * from ScopedTestHome, and because `home` is declared before `folder`, the preset folder is looked
 * up only after that home exists. Helpers build preset text, write files with their parent folders
 * created, make bare entries and flatten entries into strings so that two orders can be compared.
 * finishesWithin bounds calls that could block on special files.
 */
#include "processor/SylvorProcessor.h"
#include "presets/DocumentInput.h"
#include "presets/FactoryPresetResources.h"
#include "presets/PresetLibrary.h"
#include "presets/SafeTextFile.h"
#include "presets/UserPresetPath.h"
#include "tests/support/ScopedFileSizeLimit.h"
#include "tests/support/ScopedTestHome.h"
#include "tests/support/ThreadCpuTime.h"
#include "tests/presets/HostileDocuments.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
juce::String presetText (const juce::String& name, const juce::String& genre, const juce::String& category)
{
    // The values go into the JSON as they are, without escaping; presetText ("A", "B", "C") gives
    // {"format": "sylvor-preset", "name": "A", "genre": "B", "category": "C", "author": "User"}.
    return R"({"format": "sylvor-preset", "name": ")" + name + R"(", "genre": ")" + genre + R"(", "category": ")" + category
           + R"(", "author": "User"})";
}

void writeFile (const juce::File& file, const juce::String& text)
{
    // An ASSERT in a void helper returns only from the helper, so the calling test records the
    // failure and goes on running.
    ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (file.replaceWithText (text));
}

PresetEntry entry (const juce::String& genre, const juce::String& category, const juce::String& name)
{
    // Only the three keys used for lookup and ordering are set; every other member keeps the value
    // a default PresetEntry holds.
    PresetEntry e;
    e.genre = genre;
    e.category = category;
    e.name = name;
    return e;
}

juce::StringArray namesOf (const std::vector<PresetEntry>& entries)
{
    juce::StringArray names;
    for (const auto& e : entries)
        names.add (e.genre + "|" + e.category + "|" + e.name);
    return names;
}

// Runs the work on a thread of its own and waits for it. Work that has not ended in a time far
// beyond what it takes on a busy machine hangs in a way no test recovers from (a thread blocked in
// open() or reading without end), so the process ends there, saying what hung.
void finishesWithin (int seconds, const char* what, const std::function<void()>& work)
{
    std::promise<void> done;
    auto finished = done.get_future();
    // The worker captures `work` and `done` by reference; this frame outlives it because the
    // function either joins the worker or ends the process.
    std::thread worker ([&] { work(); done.set_value(); });
    if (finished.wait_for (std::chrono::seconds (seconds)) != std::future_status::ready)
    {
        std::fprintf (stderr, "%s did not finish within %d s\n", what, seconds);
        // std::_Exit runs no destructors, so the still-joinable worker is never destroyed (which
        // would call std::terminate) and nothing waits on the hung thread.
        std::_Exit (1);
    }
    worker.join();
}

class PresetLibraryTest : public ::testing::Test
{
protected:
    ScopedTestHome home;
    // Read after `home` is built, so the folder lies inside the temporary home rather than the
    // real one.
    juce::File folder = PresetLibrary::getPresetFolder();
};
} // namespace

TEST_F (PresetLibraryTest, PresetFolderLiesInTheMusicFolder)
{
    // The preset folder and library.json are siblings under Music/Orblith in the home folder.
    EXPECT_EQ (folder, home.folder().getChildFile ("Music/Orblith/Presets"));
    EXPECT_EQ (PresetLibrary::getLibraryFile(), home.folder().getChildFile ("Music/Orblith/library.json"));
    // Without a usable music folder there is no preset folder at all, never one at the root.
    EXPECT_EQ (PresetLibrary::presetFolderIn (juce::File()), juce::File());
    EXPECT_EQ (PresetLibrary::presetFolderIn (juce::File ("/")), juce::File());
    // A save path built on an empty folder is empty too, so no file can be made relative to the
    // working directory.
    EXPECT_EQ (userPresetFile (juce::File(), "House", "X"), juce::File());
}

TEST_F (PresetLibraryTest, ScanListsFactoryAndValidUserFilesAtAnyDepth)
{
    writeFile (folder.getChildFile ("House/Deep One.svpreset"), presetText ("Deep One", "House", "Bass"));
    writeFile (folder.getChildFile ("a/b/c/Nested.svpreset"), presetText ("Nested", "Deep", "Pad"));
    writeFile (folder.getChildFile ("Bare.svpreset"), R"({"format": "sylvor-preset"})");
    writeFile (folder.getChildFile (".hidden/Secret.svpreset"), presetText ("Secret", "House", "Bass"));
    writeFile (folder.getChildFile ("User/.interrupted.svpreset"), presetText ("Temp", "House", "Bass"));
    writeFile (folder.getChildFile ("State.svpreset"), R"({"format": "sylvor-state", "params": {}})");
    writeFile (folder.getChildFile ("Broken.svpreset"), "{ not json");
    // Five thousand unclosed brackets: invalid JSON that nests deeply, and it must be rejected
    // without deep recursion harming the scan.
    writeFile (folder.getChildFile ("Deep.svpreset"), juce::String::repeatedString ("[", 5000));
    writeFile (folder.getChildFile ("Readme.txt"), presetText ("Text", "House", "Bass"));
    // A link back to the top must not make the scan run in circles.
    ASSERT_EQ (::symlink (folder.getFullPathName().toRawUTF8(), folder.getChildFile ("a/loop").getFullPathName().toRawUTF8()), 0);

    PresetLibrary library;
    library.rescan();
    // The three listed user files are Deep One, Nested and Bare; the hidden folder, the dot-file,
    // the state document, broken or bracket-only JSON and the .txt file are all left out.
    EXPECT_EQ ((int) library.presets.size(), presetResourceCount + 3);

    const int deep = library.indexOf ("House", "Deep One");
    ASSERT_GE (deep, 0);
    EXPECT_FALSE (library.presets[(size_t) deep].isFactory);
    EXPECT_EQ (library.presets[(size_t) deep].file, folder.getChildFile ("House/Deep One.svpreset"));
    EXPECT_EQ (library.presets[(size_t) deep].author, "User");
    EXPECT_GE (library.indexOf ("Deep", "Nested"), 0);
    // A preset holding only its format is listed with genre "User", name "Untitled", category
    // "Other" and an empty author.
    const int bare = library.indexOf ("User", "Untitled");
    ASSERT_GE (bare, 0);
    EXPECT_EQ (library.presets[(size_t) bare].category, "Other");
    EXPECT_EQ (library.presets[(size_t) bare].author, "");
    EXPECT_EQ (library.indexOf ("House", "Secret"), -1);
    // Lookup by genre is case-sensitive.
    EXPECT_EQ (library.indexOf ("house", "Deep One"), -1);

    // User and factory presets share one order.
    EXPECT_TRUE (std::is_sorted (library.presets.begin(), library.presets.end(), presetEntryLess));
    EXPECT_TRUE (library.getGenres().contains ("House"));
    EXPECT_TRUE (library.getCategories().contains ("Other"));
}

TEST_F (PresetLibraryTest, TheAppStartsWithHostileFilesInThePresetFolder)
{
    // Every hostile document is placed in a subfolder, so the scan meets it at depth.
    for (const auto& document : hostileDocuments())
    {
        const auto file = folder.getChildFile ("Downloads").getChildFile (juce::String (document.name) + ".svpreset");
        ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (file.replaceWithData (document.bytes.data(), document.bytes.size()));
    }
    writeFile (folder.getChildFile ("Fine.svpreset"), presetText ("Fine", "House", "Bass"));
    const auto library = PresetLibrary::getLibraryFile();
    const auto worst = hostileDocuments()[0].bytes;
    // library.json holds the first hostile document as well, so both the scan and the library file
    // are hostile at start.
    ASSERT_TRUE (library.replaceWithData (worst.data(), worst.size()));

    // The factory set and the scan, on this thread; the hostile files are refused at once.
    const double start = threadCpuSeconds();
    SylvorProcessor processor;
    // This thread's CPU time around the constructor, compared with oneSecondOfWork from the
    // support headers, bounds what the hostile files may cost.
    EXPECT_LT (threadCpuSeconds() - start, oneSecondOfWork);
    // Only Fine is listed next to the factory set.
    EXPECT_EQ ((int) processor.presetLibrary.presets.size(), presetResourceCount + 1);
    EXPECT_EQ (processor.presetLibrary.indexOf ("Traps", "Hostile"), -1);
    // The hostile library.json yields no favourites.
    EXPECT_TRUE (processor.presetLibrary.favourites.isEmpty());

    // Loading any of them directly changes nothing, and the sound stays finite.
    const auto before = processor.writeState();
    for (const auto& document : hostileDocuments())
        EXPECT_FALSE (processor.loadJson (juce::String::fromUTF8 (document.bytes.data(), (int) document.bytes.size()))) << document.name;
    // An unchanged state shows that each refused load left the processor as it was.
    EXPECT_EQ (processor.writeState(), before);
    // Stereo output with no inputs at 48 kHz and 256-sample blocks, set before prepareToPlay.
    processor.setPlayConfigDetails (0, 2, 48000.0, 256);
    processor.prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    // A note-on at sample 0 makes the block render a voice, so the finite check covers real output
    // and not silence.
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    processor.processBlock (buffer, midi);
    for (int i = 0; i < 256; ++i)
        ASSERT_TRUE (std::isfinite (buffer.getSample (0, i)) && std::isfinite (buffer.getSample (1, i)));
}

// A FIFO or a link to a device named like a preset or as library.json is no document: the app
// starts at once without reading it, and the first mark moves such a library.json aside unopened.
TEST_F (PresetLibraryTest, TheAppStartsWithFifosAndDeviceLinksForFiles)
{
    writeFile (folder.getChildFile ("Fine.svpreset"), presetText ("Fine", "House", "Bass"));
    ASSERT_TRUE (folder.getChildFile ("Pipes").createDirectory().wasOk());
    ASSERT_TRUE (folder.getChildFile ("Links").createDirectory().wasOk());
    // Opening a FIFO for reading blocks until a writer appears, so a scan that opened it would
    // hang.
    ASSERT_EQ (::mkfifo (folder.getChildFile ("Pipes/Waiting.svpreset").getFullPathName().toRawUTF8(), 0600), 0);
    // /dev/zero and /dev/urandom never reach an end, so a read to the end would never finish.
    ASSERT_EQ (::symlink ("/dev/zero", folder.getChildFile ("Links/Zero.svpreset").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::symlink ("/dev/urandom", folder.getChildFile ("Links/Noise.svpreset").getFullPathName().toRawUTF8()), 0);

    const auto libraryFile = PresetLibrary::getLibraryFile();
    struct Row
    {
        const char* what;
        std::function<bool (const char*)> make;
    };
    // Each row turns library.json into another special file, one per loop pass.
    const Row rows[] {
        { "a FIFO", [] (const char* path) { return ::mkfifo (path, 0600) == 0; } },
        { "a link to /dev/zero", [] (const char* path) { return ::symlink ("/dev/zero", path) == 0; } },
        { "a link to /dev/urandom", [] (const char* path) { return ::symlink ("/dev/urandom", path) == 0; } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String ("library.json as ") + row.what);
        ASSERT_TRUE (row.make (libraryFile.getFullPathName().toRawUTF8()));

        std::unique_ptr<SylvorProcessor> processor;
        // 120 s is far beyond normal start-up, so only a blocked open or read reaches it.
        finishesWithin (120, "building the processor", [&] { processor = std::make_unique<SylvorProcessor>(); });
        EXPECT_EQ ((int) processor->presetLibrary.presets.size(), presetResourceCount + 1);
        EXPECT_GE (processor->presetLibrary.indexOf ("House", "Fine"), 0);
        EXPECT_TRUE (processor->presetLibrary.favourites.isEmpty());

        // Marking a favourite writes library.json, which at this point is the special file.
        finishesWithin (120, "saving a mark", [&] { processor->presetLibrary.setFavourite (entry ("House", "Bass", "Fine"), true); });
        juce::String text;
        ASSERT_TRUE (loadDocumentFile (libraryFile, text));
        // The mark is stored as "genre/name", here "House/Fine".
        EXPECT_TRUE (text.contains ("House/Fine"));
        const auto backup = libraryFile.getSiblingFile ("library.json.bak");
        struct stat kept {};
        // lstat looks at the link itself rather than /dev/zero, so it sees what was moved aside.
        ASSERT_EQ (::lstat (backup.getFullPathName().toRawUTF8(), &kept), 0);
        EXPECT_FALSE (S_ISREG (kept.st_mode)) << "the special file itself is kept aside";

        // The processor is destroyed before the files go, and both library.json and its backup are
        // removed so that the next row starts without them.
        processor.reset();
        libraryFile.deleteFile();
        // unlink removes the FIFO or the link itself and fails if the backup is missing.
        ASSERT_EQ (::unlink (backup.getFullPathName().toRawUTF8()), 0);
    }
}

TEST_F (PresetLibraryTest, FactoryOnlyLibraryIsSortedWithDistinctGenresAndCategories)
{
    PresetLibrary library;
    library.rescan();
    // With no user files, the scan lists the factory resources alone.
    ASSERT_EQ ((int) library.presets.size(), presetResourceCount);
    EXPECT_TRUE (std::is_sorted (library.presets.begin(), library.presets.end(), presetEntryLess));
    // Digits sort first; "Acid" sorts before "Acid House" naturally, though the resources hold them
    // the other way round.
    const auto genres = library.getGenres();
    // The count of 79 genres is fixed by the factory resources.
    ASSERT_EQ (genres.size(), 79);
    EXPECT_EQ (juce::StringArray (genres.begin(), 3), juce::StringArray ({ "90s Rave", "Acid", "Acid House" }));
    EXPECT_EQ (library.presets.front().genre, "90s Rave");
    for (const auto& entry : library.presets)
        EXPECT_TRUE (entry.isFactory);
    EXPECT_EQ (library.getCategories(),
               juce::StringArray ({ "Arp", "Bass", "Bell", "Chord", "FX", "Keys", "Lead", "Pad", "Pluck", "Stab" }));
    // A strict rise by natural comparison shows the genres are both distinct and in order.
    for (int i = 1; i < genres.size(); ++i)
        EXPECT_LT (genres[i - 1].compareNatural (genres[i]), 0);
}

TEST_F (PresetLibraryTest, SortIsNaturalStrictAndDeterministic)
{
    // The entries differ only by case, by digits or not at all, which are the cases a sort
    // comparator most easily gets wrong.
    std::vector<PresetEntry> entries { entry ("House", "Bass", "X 10"), entry ("House", "Bass", "X 2"),
                                       entry ("house", "Bass", "A"),    entry ("House", "bass", "B"),
                                       entry ("90s Rave", "Lead", "Z"), entry ("House", "Bass", "x 2"),
                                       entry ("Acid", "Pad", "Q"),      entry ("House", "Bass", "X 2") };
    // Gives the last entry, otherwise identical to "House|Bass|X 2", its own file, so the
    // strictness checks compare two entries that differ only there.
    entries.back().file = juce::File ("/tmp/b.svpreset");

    // Irreflexivity, asymmetry and transitivity over every pair and triple, the strict weak
    // ordering that std::sort needs.
    for (const auto& a : entries)
    {
        EXPECT_FALSE (presetEntryLess (a, a));
        for (const auto& b : entries)
        {
            EXPECT_FALSE (presetEntryLess (a, b) && presetEntryLess (b, a));
            for (const auto& c : entries)
                if (presetEntryLess (a, b) && presetEntryLess (b, c))
                    EXPECT_TRUE (presetEntryLess (a, c));
        }
    }

    auto forward = entries;
    auto backward = std::vector<PresetEntry> (entries.rbegin(), entries.rend());
    sortPresetEntries (forward.begin(), forward.end());
    sortPresetEntries (backward.begin(), backward.end());
    // Sorting an input and its reverse gives one order, so the result never depends on the order
    // of the input.
    EXPECT_EQ (namesOf (forward), namesOf (backward));
    EXPECT_EQ (forward.front().genre, "90s Rave");
    EXPECT_EQ (forward[1].genre, "Acid");

    const auto names = namesOf (forward);
    // Natural order compares 2 below 10, where plain text would put "X 10" first because '1' <
    // '2'.
    EXPECT_LT (names.indexOf ("House|Bass|X 2"), names.indexOf ("House|Bass|X 10"));
    // The lowercase "x 2" also sorts before "X 10".
    EXPECT_LT (names.indexOf ("House|Bass|x 2"), names.indexOf ("House|Bass|X 10"));
}

TEST_F (PresetLibraryTest, SavedPresetsStayInsideThePresetFolder)
{
    struct Case
    {
        juce::String genre, name, expectedGenreFolder, expectedFile;
    };
    const juce::String longName = juce::String::repeatedString ("n", 300);
    // Path parts are stripped from both fields: "..", "~", "." and an empty genre fall back to
    // "User", separators and colons are dropped, and surrounding dots and white space are trimmed.
    // An empty or dot-only name becomes "Untitled", so "../../etc" with "../passwd" gives
    // etc/passwd.svpreset.
    const std::vector<Case> cases {
        { "..", "Up", "User", "Up.svpreset" },
        { "~", "Home", "User", "Home.svpreset" },
        { "~root", "Root", "root", "Root.svpreset" },
        { ".", ".", "User", "Untitled.svpreset" },
        { "", "", "User", "Untitled.svpreset" },
        { "House", "..", "House", "Untitled.svpreset" },
        { "House", "a/b:c", "House", "abc.svpreset" },
        { "../../etc", "../passwd", "etc", "passwd.svpreset" },
        { "Tech\\House", " . Lead\t\n. ", "TechHouse", "Lead.svpreset" },
        { "House", "~/x", "House", "x.svpreset" },
    };

    PresetLibrary library;
    for (const auto& c : cases)
    {
        SCOPED_TRACE ((c.genre + " / " + c.name).toStdString());
        const auto file = library.saveUserPreset (presetText (c.name, c.genre, "Lead"), c.genre, c.name);
        ASSERT_NE (file, juce::File());
        EXPECT_TRUE (file.existsAsFile());
        // The grandparent equals the preset folder, so each save lies exactly one genre folder
        // deep.
        EXPECT_EQ (file.getParentDirectory().getParentDirectory(), folder);
        EXPECT_EQ (file.getParentDirectory().getFileName(), c.expectedGenreFolder);
        EXPECT_EQ (file.getFileName(), c.expectedFile);
    }

    const auto file = library.saveUserPreset (presetText ("long", "House", "Lead"), "House", longName);
    ASSERT_NE (file, juce::File());
    // A 300-character name is cut until the file name fits under 255 bytes, the usual limit for a
    // file name.
    EXPECT_LT (file.getFileName().getNumBytesAsUTF8(), 255u);
    EXPECT_TRUE (file.existsAsFile());
}

TEST_F (PresetLibraryTest, SavingWritesCrlfAndReplacesTheSameFile)
{
    PresetLibrary library;
    library.rescan();
    const auto first = library.saveUserPreset ("{\n \"format\": \"sylvor-preset\",\n \"name\": \"Mine\",\n \"genre\": \"House\"\n}",
                                               "House", "Mine");
    ASSERT_NE (first, juce::File());
    EXPECT_EQ (first, folder.getChildFile ("House/Mine.svpreset"));
    juce::MemoryBlock bytes;
    ASSERT_TRUE (first.loadFileAsData (bytes));
    // Each "\n" is written as "\r\n".
    EXPECT_EQ (bytes.toString(), "{\r\n \"format\": \"sylvor-preset\",\r\n \"name\": \"Mine\",\r\n \"genre\": \"House\"\r\n}");
    // The save adds its entry without an explicit rescan.
    EXPECT_EQ ((int) library.presets.size(), presetResourceCount + 1);

    const auto second = library.saveUserPreset (R"({"format": "sylvor-preset", "name": "Mine", "genre": "House", "category": "Stab"})",
                                                "House", "Mine");
    // Saving again under the same genre and name replaces the file and its entry: the count stays
    // the same and the new category shows.
    EXPECT_EQ (second, first);
    EXPECT_EQ ((int) library.presets.size(), presetResourceCount + 1);
    EXPECT_EQ (library.presets[(size_t) library.indexOf ("House", "Mine")].category, "Stab");

    // A fresh library (the next start) finds it too.
    PresetLibrary later;
    later.rescan();
    EXPECT_GE (later.indexOf ("House", "Mine"), 0);

    // Empty genre: the folder "User".
    const auto user = library.saveUserPreset (presetText ("Loose", "", "Pad"), "", "Loose");
    EXPECT_EQ (user, folder.getChildFile ("User/Loose.svpreset"));
}

TEST_F (PresetLibraryTest, FailedWriteKeepsTheOldFileAndReportsFailure)
{
    const auto target = folder.getChildFile ("House/Old.svpreset");
    writeFile (target, "old content");

    const auto big = juce::String::repeatedString ("x", 50000);
    bool written = true;
    PresetLibrary library;
    juce::File saved;
    {
        // Within this scope, writes of 50000 bytes fail, so both the direct write and the save
        // meet a failing write.
        const ScopedFileSizeLimit limit (1000);
        ASSERT_TRUE (limit.isActive());
        written = writeTextFileSafely (target, big);
        saved = library.saveUserPreset (presetText ("Old", "House", "Bass") + big, "House", "Old");
    }

    EXPECT_FALSE (written);
    EXPECT_EQ (saved, juce::File());
    EXPECT_EQ (target.loadFileAsString(), "old content");
    // The library was never scanned, and the failed save added nothing to it.
    EXPECT_TRUE (library.presets.empty()) << "a failed save does not rescan";
    // No temporary file is left behind.
    EXPECT_EQ (target.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), 1);

    EXPECT_TRUE (writeTextFileSafely (target, "new\ncontent"));
    EXPECT_EQ (target.loadFileAsString(), "new\r\ncontent");
    // A directory as the target is refused.
    EXPECT_FALSE (writeTextFileSafely (target.getParentDirectory(), "x"));
}
