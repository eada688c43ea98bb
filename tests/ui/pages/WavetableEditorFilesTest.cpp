/*
 * Tests the wavetable editor's file handling. It covers importing WAV files as tables, reporting
 * unreadable input, exporting to the exact chosen path and reading the result back, and keeping
 * the old file when an export fails. It also covers the cleaned export name in the music folder
 * and where the import and export choosers start. Each test works in a folder made at a
 * TemporaryFile's path in SetUp and deleted in TearDown before the editor fixture tears down.
 * DialogRecorder captures chooser requests and warning boxes so a test can answer them with
 * choose.
 */
#include "core/wavetable/WavetableFromAudio.h"
#include "core/wavetable/WavetableImport.h"
#include "tests/support/AudioFileWriting.h"
#include "tests/support/ScopedFileSizeLimit.h"
#include "tests/ui/pages/WavetableEditorFixture.h"
#include "tests/ui/support/MessagePump.h"
#include "tests/ui/windows/DialogRecorder.h"

#include <juce_audio_formats/juce_audio_formats.h>


namespace
{
using Fixture = uitest::WavetableEditorFixture;

struct WavetableEditorFiles : Fixture
{
    juce::TemporaryFile folderHandle;
    juce::File folder;

    void SetUp() override
    {
        Fixture::SetUp();
        // The temporary path is used as a directory, which SetUp creates here.
        folder = folderHandle.getFile();
        ASSERT_TRUE (folder.createDirectory());
    }

    void TearDown() override
    {
        // The folder is removed before the fixture's own teardown runs.
        folder.deleteRecursively();
        Fixture::TearDown();
    }

    // A float WAV of whole 2048-sample cycles, one frame each.
    juce::File writeCycles (const juce::String& name, int cycles)
    {
        const auto file = folder.getChildFile (name);
        std::vector<float> samples;
        for (int k = 0; k < cycles; ++k)
        {
            // Frame k has a first harmonic of 0.5 and a second of 0.1 times k, so frame 0 has no
            // second harmonic.
            const auto frame = harmonicsToFrame ({ 0.5f, 0.1f * (float) k });
            samples.insert (samples.end(), frame.begin(), frame.end());
        }
        juce::WavAudioFormat wav;
        EXPECT_TRUE (writeAudioFile (file, wav, { samples }));
        return file;
    }

    using Warnings = std::vector<std::pair<juce::String, juce::String>>;
};

TEST_F (WavetableEditorFiles, AnImportedFileBecomesTheTableAtItsFirstFrame)
{
    open (distinctFrames (3), 2, 2);
    editor->importFile (writeCycles ("four cycles.wav", 4));

    EXPECT_TRUE (editor->warnings.empty());
    // The table is named after the file without its extension.
    EXPECT_EQ (editor->table.name, "four cycles");
    EXPECT_EQ (editor->table.frames.size(), 4u);
    EXPECT_EQ (editor->currentFrame, 0);
    EXPECT_TRUE (processorPlaysTheCopy());
    // The bars show the new first frame: no second harmonic yet.
    EXPECT_GT (editor->harmonics.magnitudes[0], 0.5f);
    // The second harmonic is zero because frame 0 was written with 0.1 times 0.
    EXPECT_NEAR (editor->harmonics.magnitudes[1], 0.0f, 1.0e-4f);
}

TEST_F (WavetableEditorFiles, AFileThatIsNoAudioIsReportedAndChangesNothing)
{
    open (distinctFrames (3, "Mine"), 1, 2);
    const auto notes = folder.getChildFile ("notes.wav");
    ASSERT_TRUE (notes.replaceWithText ("these are words, not samples"));

    editor->importFile (notes);
    // Each warning is a pair of title and message.
    EXPECT_EQ (editor->warnings, (Warnings { { "Import failed", "Could not read notes.wav" } }));
    EXPECT_EQ (editor->table.name, "Mine");
    // The frames and the selected frame 2 stay as they were before the failed import.
    EXPECT_EQ (editor->table.frames, distinctFrames (3).frames);
    EXPECT_EQ (editor->currentFrame, 2);
    EXPECT_TRUE (processorPlaysTheCopy());
}

TEST_F (WavetableEditorFiles, ExportWritesTheChosenPathExactlyAndItImportsBack)
{
    auto table = distinctFrames (3, "Exported");
    normaliseTable (table);
    open (table, 0, 1);

    // Written as chosen, with no extension added, over what was there.
    const auto target = folder.getChildFile ("my table");
    ASSERT_TRUE (target.replaceWithText ("older and much longer content than nothing at all"));
    EXPECT_TRUE (editor->exportTo (target));
    EXPECT_TRUE (editor->warnings.empty());
    // 8192 bytes for each of the three frames plus a fixed 104 bytes; the same 104 appears for two
    // frames below.
    EXPECT_EQ (target.getSize(), 104 + 8192 * 3);
    // Only "my table" exists, so no ".wav" copy was added beside it.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles), 1);

    juce::String error;
    const auto back = importWavetableFile (target, error);
    ASSERT_EQ (back.frames.size(), 3u) << error;
    for (size_t k = 0; k < 3; ++k)
        for (size_t i = 0; i < (size_t) UserTable::frameSize; i += 13)
            ASSERT_NEAR (back.frames[k][i], table.frames[k][i], 1.0e-6f);
}

TEST_F (WavetableEditorFiles, AFailedExportKeepsTheOldFileAndSaysSo)
{
    open (distinctFrames (3));
    const auto target = folder.getChildFile ("old.wav");
    ASSERT_TRUE (target.replaceWithText ("old content"));

    bool written = true;
    {
        // The size limit makes the export fail and is lifted when this scope ends, before the
        // checks below.
        const ScopedFileSizeLimit limit (1000);
        written = editor->exportTo (target);
    }

    EXPECT_FALSE (written);
    EXPECT_EQ (target.loadFileAsString(), "old content");
    // Only old.wav remains, so the export left nothing half written in the folder.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << "no temporary file is left";
    EXPECT_EQ (editor->warnings, (Warnings { { "Export failed", "Could not write to " + target.getFullPathName() } }));

    // A folder that does not exist is reported the same way.
    const auto nowhere = folder.getChildFile ("missing/x.wav");
    EXPECT_FALSE (editor->exportTo (nowhere));
    EXPECT_FALSE (nowhere.exists());
    ASSERT_EQ (editor->warnings.size(), 2u);
    EXPECT_EQ (editor->warnings[1].second, "Could not write to " + nowhere.getFullPathName());
}

// A fresh account has no music folder: the chooser would open on a folder that is not there and
// accepting its suggestion would only bring "Export failed".
TEST_F (WavetableEditorFiles, AcceptingTheSuggestionWritesTheFileOnAnAccountWithoutAMusicFolder)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    const auto music = juce::File::getSpecialLocation (juce::File::userMusicDirectory);
    // Only the private home the test main makes may lose its music folder.
    ASSERT_TRUE (home.getFileName().startsWith ("orblith-test-home-")) << home.getFullPathName();
    ASSERT_TRUE (music.isAChildOf (home));
    // Deletes the music folder so the account looks fresh.
    ASSERT_TRUE (music.deleteRecursively());

    open (distinctFrames (2, "Fresh"));
    // Working out the suggestion must not create the folder.
    EXPECT_EQ (editor->suggestedExportFile(), music.getChildFile ("Fresh.wav"));
    EXPECT_FALSE (music.exists()) << "suggesting a name makes no folder";

    // exportStartFile creates the music folder, as the next checks show.
    const auto start = editor->exportStartFile();
    EXPECT_EQ (start, music.getChildFile ("Fresh.wav"));
    EXPECT_TRUE (music.isDirectory());
    EXPECT_TRUE (editor->exportTo (start));
    EXPECT_EQ (start.getSize(), 104 + 8192 * 2);
    EXPECT_TRUE (editor->warnings.empty());
}

TEST_F (WavetableEditorFiles, TheSuggestedFileIsTheCleanedNameInsideTheMusicFolder)
{
    const auto music = juce::File::getSpecialLocation (juce::File::userMusicDirectory);
    ASSERT_TRUE (music.isAChildOf (juce::File::getSpecialLocation (juce::File::userHomeDirectory)));
    struct Case
    {
        const char* name;
        const char* file;
    };
    // Path separators, leading dots, a tilde and the characters ':' and '?' are stripped; ".." and
    // the empty name fall back to "Wavetable"; a name with UTF-8 bytes passes through unchanged.
    const Case cases[] = {
        { "Basic Shapes (edit)", "Basic Shapes (edit).wav" },
        { "../../x", "x.wav" },
        { "/etc/passwd", "etcpasswd.wav" },
        { "..", "Wavetable.wav" },
        { "", "Wavetable.wav" },
        { "~/Lead: one?", "Lead one.wav" },
        { "Gl\xc3\xa4ser", "Gl\xc3\xa4ser.wav" },
    };
    for (const auto& c : cases)
    {
        editor->table.name = c.name;
        const auto file = editor->suggestedExportFile();
        EXPECT_EQ (file.getParentDirectory(), music) << c.name;
        EXPECT_EQ (file.getFileName(), juce::String::fromUTF8 (c.file)) << c.name;
    }
}

// The choosers open at the editor's scale, in the music folder the first time (the home folder
// while the account has none), and afterwards where the musician last chose a file; the export
// suggests the table's name there.
TEST_F (WavetableEditorFiles, ChoosersStartWhereTheMusicianLastWasAtTheEditorsScale)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    const auto music = juce::File::getSpecialLocation (juce::File::userMusicDirectory);
    ASSERT_TRUE (home.getFileName().startsWith ("orblith-test-home-")) << home.getFullPathName();
    ASSERT_TRUE (music.deleteRecursively());

    uitest::DialogRecorder boxes;
    ui::WavetableEditor shown (processor);
    juce::Component window;   // the editor's view, scaled as a window at 2x scales it
    window.setTransform (juce::AffineTransform::scale (2.0f));
    window.addAndMakeVisible (shown);
    shown.setBounds (0, 0, 1168, 520);
    shown.table = distinctFrames (2, "Glass Pad");
    shown.commitTable();
    // Clicks every tool button with the given text, then pumps messages for 20 ms so the chooser
    // opens and reaches the recorder.
    const auto click = [&] (const char* text)
    {
        for (auto& b : shown.toolButtons)
            if (b->getButtonText() == text)
                b->triggerClick();
        uitest::pumpMessages (20);
    };

    click ("Import");
    ASSERT_EQ (boxes.choosers.size(), 1u);
    EXPECT_EQ (boxes.choosers[0].request.title, "Import wavetable or sample");
    EXPECT_FALSE (boxes.choosers[0].request.saving);
    // With no music folder yet, the import chooser starts in the home folder.
    EXPECT_EQ (boxes.choosers[0].request.start, home) << "no music folder yet";
    EXPECT_FLOAT_EQ (boxes.choosers[0].scale, 2.0f);
    // Choosing an empty file answers the chooser as a cancel.
    boxes.choose ({});

    ASSERT_TRUE (music.createDirectory().wasOk());
    click ("Import");
    EXPECT_EQ (boxes.choosers[0].request.start, music);
    // A file chosen elsewhere: both choosers start there from now on.
    boxes.choose (writeCycles ("four cycles.wav", 4));
    EXPECT_EQ (shown.table.name, "four cycles");

    click ("Export");
    ASSERT_EQ (boxes.choosers.size(), 1u);
    EXPECT_EQ (boxes.choosers[0].request.title, "Export wavetable");
    EXPECT_TRUE (boxes.choosers[0].request.saving);
    // The export starts in the folder of the last import and suggests the table's name, taken from
    // that file.
    EXPECT_EQ (boxes.choosers[0].request.start, folder.getChildFile ("four cycles.wav"));
    EXPECT_FLOAT_EQ (boxes.choosers[0].scale, 2.0f);
    const auto elsewhere = folder.getChildFile ("tables");
    ASSERT_TRUE (elsewhere.createDirectory().wasOk());
    boxes.choose (elsewhere.getChildFile ("mine.wav"));
    EXPECT_TRUE (elsewhere.getChildFile ("mine.wav").existsAsFile());

    click ("Import");
    // The folder chosen during the export now becomes the start for imports too.
    EXPECT_EQ (boxes.choosers[0].request.start, elsewhere);
    boxes.choose ({});
    // A folder that has gone since: the music folder again.
    ASSERT_TRUE (elsewhere.deleteRecursively());
    click ("Export");
    // The remembered folder is gone, so the chooser falls back to the music folder with the
    // table's name.
    EXPECT_EQ (boxes.choosers[0].request.start, music.getChildFile ("four cycles.wav"));
    boxes.choose ({});

    // Its warnings show at that scale too.
    shown.importFile (folder.getChildFile ("nothing here.wav"));
    ASSERT_EQ (boxes.warnings.size(), 1u);
    EXPECT_EQ (boxes.warnings[0].title, "Import failed");
    EXPECT_FLOAT_EQ (boxes.warnings[0].scale, 2.0f);
}
} // namespace
