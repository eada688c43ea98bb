/*
 * Checks the save-preset dialog from start to finish: the defaults it proposes for the current
 * preset, where a confirmed save lands under the preset folder, when it asks before replacing a
 * file, and how the browser lists the result. The fixture builds a main view on a processor inside
 * a scoped test home. A DialogRecorder captures each dialog window, warning and question, so a
 * test fills in fields and calls finish or answer instead of showing anything. Each test follows
 * the same order: showSaveDialog, type into the fields, finish with 1 for Save or 0 for Cancel,
 * then inspect the files on disk, the processor and the browser.
 */
#include "processor/SylvorProcessor.h"
#include "presets/UserPresetPath.h"
#include "ui/browser/SaveDialog.h"
#include "ui/look/NeonLookAndFeel.h"
#include "ui/shell/MainView.h"
#include "tests/support/ScopedFileSizeLimit.h"
#include "tests/support/ScopedTestHome.h"
#include "tests/ui/browser/DialogRecorder.h"
#include "tests/ui/support/KeyDelivery.h"
#include "tests/ui/support/TestDisplay.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
TEST (SaveDialogDefaults, ProposeNameGenreAndCategory)
{
    // Each row gives a preset's stored name, genre and category, and the defaults the dialog
    // should propose for it.
    struct Case
    {
        const char* name;
        const char* genre;
        const char* category;
        const char* expectedName;
        const char* expectedGenre;
        int expectedCategory;
    };
    // Only the exact name "Init" becomes "My Preset": "init" and "Init " keep their names, so the
    // match is case- and space-sensitive. A blank genre falls back to "User". A category missing
    // from the list ("Strings") or cased differently ("pad") gives index 0, while "Pad" gives 2,
    // "Stab" 6 and "FX" 9.
    const Case cases[] = {
        { "Init", "", "", "My Preset", "User", 0 },
        { "init", "House", "Stab", "init", "House", 6 },
        { "Init ", "Techno", "FX", "Init ", "Techno", 9 },
        { "Pulse", "Trance", "Strings", "Pulse", "Trance", 0 },
        { "Pulse", "Trance", "pad", "Pulse", "Trance", 0 },
        { "Pulse", "", "Pad", "Pulse", "User", 2 },
    };
    for (const auto& c : cases)
    {
        PresetInfo info;
        info.name = c.name;
        info.genre = c.genre;
        info.category = c.category;
        const auto defaults = ui::saveDialogDefaults (info);
        EXPECT_EQ (defaults.name, c.expectedName) << c.name;
        EXPECT_EQ (defaults.genre, c.expectedGenre) << c.name;
        // The category is streamed too because several rows share the name "Pulse".
        EXPECT_EQ (defaults.categoryIndex, c.expectedCategory) << c.name << " " << c.category;
    }
}

// A main view on a processor whose music folder is fresh, with every box recorded instead of shown.
struct SaveDialogTest : ::testing::Test
{
    // Members initialise in declaration order, so the scoped home exists before the processor is
    // built and before folder is read.
    ScopedTestHome home;
    SylvorProcessor processor;
    ui::NeonLookAndFeel lookAndFeel;
    // Captures each dialog the view opens, with the warnings and questions it raises, so nothing
    // needs a real window.
    uitest::DialogRecorder boxes;
    std::unique_ptr<ui::MainView> view;
    juce::File folder = PresetLibrary::getPresetFolder();

    void SetUp() override
    {
        // A display must be available before the main view is constructed.
        uitest::ensureDisplay();
        view = std::make_unique<ui::MainView> (processor);
        view->setLookAndFeel (&lookAndFeel);
    }

    void TearDown() override
    {
        // The recorded window is released before the view it came from.
        boxes.window.reset();
        view.reset();
    }

    // Opens the dialog, types into it and presses a button.
    void saveAs (const juce::String& name, const juce::String& genre, const juce::String& category, int result = 1)
    {
        view->showSaveDialog();
        // A fatal assertion here returns only from saveAs, so the calling test goes on and fails
        // on its own checks.
        ASSERT_NE (boxes.window, nullptr);
        boxes.window->getTextEditor ("name")->setText (name);
        boxes.window->getTextEditor ("genre")->setText (genre);
        // The category is typed as combo text, not chosen by index, so a test can also pass a name
        // that is not in the list.
        boxes.window->getComboBoxComponent ("category")->setText (category);
        // The result is the button pressed: 1 is Save and 0 is Cancel.
        boxes.finish (result);
    }

    juce::Array<juce::File> presetFiles() const
    {
        // Searches recursively, so presets saved in genre subfolders are counted.
        return folder.findChildFiles (juce::File::findFiles, true, "*.svpreset");
    }

    ui::PresetBrowser& browser() { return view->getPresetBrowser(); }
};

TEST_F (SaveDialogTest, TheDialogOffersTheCurrentPreset)
{
    view->showSaveDialog();
    ASSERT_NE (boxes.window, nullptr);
    auto& window = *boxes.window;
    EXPECT_EQ (window.getName(), "Save Preset");
    EXPECT_EQ (window.getDescription(), "Save Preset. Saved to " + folder.getFullPathName());
    EXPECT_EQ (window.getAlertType(), juce::MessageBoxIconType::NoIcon);
    EXPECT_EQ (window.getTextEditorContents ("name"), "My Preset");
    EXPECT_EQ (window.getTextEditorContents ("genre"), "User");
    auto* category = window.getComboBoxComponent ("category");
    ASSERT_NE (category, nullptr);
    // Item ids are one more than item indices, so the tenth item, "FX", has id 10. The default
    // text "Bass" is item 0, which matches the index 0 proposed for an Init preset.
    EXPECT_EQ (category->getNumItems(), 10);
    EXPECT_EQ (category->getItemText (9), "FX");
    EXPECT_EQ (category->getItemId (9), 10);
    EXPECT_EQ (category->getText(), "Bass");
    EXPECT_EQ (window.getNumButtons(), 2);

    // Return presses "Save", Escape "Cancel", also from inside a text field.
    int saveKeys = 0, cancelKeys = 0;
    // Each matching button adds 1 only if it is registered for its key, so exactly one Save and
    // one Cancel must carry the shortcut.
    for (auto* child : window.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
        {
            if (button->getButtonText() == "Save")
                saveKeys += button->isRegisteredForShortcut (juce::KeyPress (juce::KeyPress::returnKey));
            if (button->getButtonText() == "Cancel")
                cancelKeys += button->isRegisteredForShortcut (juce::KeyPress (juce::KeyPress::escapeKey));
        }
    EXPECT_EQ (saveKeys, 1);
    EXPECT_EQ (cancelKeys, 1);
    EXPECT_TRUE (uitest::deliverKey (*window.getTextEditor ("name"), juce::KeyPress (juce::KeyPress::returnKey)));

    // A loaded factory preset is proposed as it is.
    boxes.finish (0);
    // After the first dialog is cancelled, loading library preset 3 makes the dialog propose that
    // entry's own name, genre and category instead of the Init defaults.
    ASSERT_TRUE (processor.loadLibraryPreset (3));
    const auto& entry = processor.presetLibrary.presets[3];
    view->showSaveDialog();
    EXPECT_EQ (boxes.window->getTextEditorContents ("name"), entry.name);
    EXPECT_EQ (boxes.window->getTextEditorContents ("genre"), entry.genre);
    EXPECT_EQ (boxes.window->getComboBoxComponent ("category")->getText(), entry.category);
    boxes.finish (0);
    // Neither cancelled dialog may leave a file behind.
    EXPECT_TRUE (presetFiles().isEmpty()) << "Cancel saves nothing";
}

TEST_F (SaveDialogTest, SaveLandsInTheGenreFolderAndIsListedAtOnce)
{
    // Chip 3 is turned on first, so the test can check that the save resets the chips to the front
    // "All" chip.
    browser().getCategoryChips()[3]->setToggleState (true, juce::sendNotification);
    // The padded name and genre check trimming: both the file path and the JSON use "Night Drive"
    // and "Zed Wave".
    saveAs ("  Night Drive ", " Zed Wave  ", "Pad");

    // The file path is <genre>/<name>.svpreset under the preset folder.
    const auto file = folder.getChildFile ("Zed Wave/Night Drive.svpreset");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (presetFiles().size(), 1);
    const auto document = juce::JSON::parse (file);
    EXPECT_EQ (document["name"].toString(), "Night Drive");
    EXPECT_EQ (document["genre"].toString(), "Zed Wave");
    EXPECT_EQ (document["category"].toString(), "Pad");
    EXPECT_TRUE (boxes.warnings.empty());

    const auto info = processor.getPresetInfo();
    EXPECT_EQ (info.name, "Night Drive");
    EXPECT_EQ (info.genre, "Zed Wave");
    const int index = processor.currentPresetIndex;
    ASSERT_GE (index, 0);
    // The library has an entry for the new file, and the processor is on that entry.
    EXPECT_EQ (processor.presetLibrary.presets[(size_t) index].file, file);

    // The browser shows the new genre and the new preset, with the chips back on "All".
    EXPECT_TRUE (browser().getGenres().contains ("Zed Wave"));
    EXPECT_TRUE (browser().getCategoryChips().front()->getToggleState());
    // filtered holds the library indices of the listed presets, so the current index must be among
    // them.
    EXPECT_NE (std::find (browser().filtered.begin(), browser().filtered.end(), index), browser().filtered.end());
}

// A preset just saved is in the list and selected: a chosen genre follows it to its genre (the
// new genre's row moves every genre after it), a search that would hide it is cleared. "All
// Genres" stays chosen, and without a save the chosen genre stays by name.
TEST_F (SaveDialogTest, ASavedPresetStaysFindable)
{
    auto& genres = browser().getGenreList();
    // Listed and selected means the current preset index is in filtered and the preset list's
    // selected row is its position there.
    const auto isListedAndSelected = [this]
    {
        const auto& shown = browser().filtered;
        const auto at = std::find (shown.begin(), shown.end(), processor.currentPresetIndex);
        return at != shown.end() && browser().getPresetList().getSelectedRow() == (int) (at - shown.begin());
    };
    const auto chosenGenre = [&] { return browser().getGenres()[genres.getSelectedRow()]; };

    // A genre row other than "All Genres" is chosen, so the save must move the choice to the new
    // genre rather than keep the row number.
    genres.selectRow (30);
    const auto before = chosenGenre();
    saveAs ("Night Drive", "Aaa Zone", "Pad");
    EXPECT_EQ (chosenGenre(), "Aaa Zone");
    EXPECT_TRUE (isListedAndSelected());

    genres.selectRow (0);
    // The search text "qqqq" is meant to hide every preset. The save that follows must clear it so
    // the new preset shows.
    browser().getSearchBox().setText ("qqqq", juce::sendNotification);
    browser().refilter();
    saveAs ("Dawn Keys", "Aab Zone", "Keys");
    EXPECT_EQ (genres.getSelectedRow(), 0);
    EXPECT_EQ (browser().getSearchBox().getText(), "");
    EXPECT_TRUE (isListedAndSelected());

    // A blank name saves nothing: the chosen genre stays chosen.
    genres.selectRow (browser().getGenres().indexOf (before));
    saveAs ("  ", "Aac Zone", "Pad");
    EXPECT_EQ (chosenGenre(), before);
}

// Selecting the Bass chip first shows that a blank-name save still resets the chips to "All",
// though it writes no file, raises no box and leaves the processor on "Init".
TEST_F (SaveDialogTest, BlankNameSavesNothingSaysNothingButRebuildsTheLists)
{
    auto* bassChip = browser().getCategoryChips()[2].get();
    bassChip->setToggleState (true, juce::sendNotification);
    saveAs ("   ", "House", "Bass");
    EXPECT_TRUE (presetFiles().isEmpty());
    EXPECT_TRUE (boxes.warnings.empty());
    EXPECT_TRUE (boxes.questions.empty());
    EXPECT_TRUE (browser().getCategoryChips().front()->getToggleState());
    EXPECT_EQ (processor.getPresetInfo().name, "Init");

    // "Cancel" leaves even the lists alone.
    browser().getCategoryChips()[2]->setToggleState (true, juce::sendNotification);
    // Result 0 cancels the dialog, so chip 2 stays on.
    saveAs ("Kept", "House", "Bass", 0);
    EXPECT_TRUE (presetFiles().isEmpty());
    EXPECT_TRUE (browser().getCategoryChips()[2]->getToggleState());
}

TEST_F (SaveDialogTest, HostileGenresAndNamesStayInsideThePresetFolder)
{
    struct Case
    {
        const char* name;
        const char* genre;
        const char* expected;
    };
    // A ".." or "~" genre falls back to "User", "a/b" loses its slash and becomes "ab", a name
    // with parent steps keeps only "Escape", and an empty genre goes to "User". No row raises a
    // warning.
    const Case cases[] = {
        { "Up", "..", "User/Up.svpreset" },
        { "Home", "~", "User/Home.svpreset" },
        { "Split", "a/b", "ab/Split.svpreset" },
        { "../../Escape", "House", "House/Escape.svpreset" },
        { "Plain", "", "User/Plain.svpreset" },
    };
    for (const auto& c : cases)
    {
        saveAs (c.name, c.genre, "Lead");
        const auto file = folder.getChildFile (c.expected);
        EXPECT_TRUE (file.existsAsFile()) << c.name << " in " << c.genre;
        EXPECT_TRUE (boxes.warnings.empty()) << c.name;
    }
    // The whole test home is searched, so a preset written outside the preset folder would fail
    // here.
    for (const auto& file : home.folder().findChildFiles (juce::File::findFiles, true, "*.svpreset"))
        EXPECT_TRUE (file.isAChildOf (folder)) << file.getFullPathName();
    // Five rows leave five distinct files.
    EXPECT_EQ (presetFiles().size(), 5);
}

TEST_F (SaveDialogTest, FailedWriteSaysSaveFailedAndKeepsTheOldFile)
{
    saveAs ("Old", "House", "Bass");
    const auto file = folder.getChildFile ("House/Old.svpreset");
    ASSERT_TRUE (file.existsAsFile());
    const auto before = file.loadFileAsString();
    // The saved file has more than 100 characters, so the 64-byte limit below is sure to cut the
    // rewrite short.
    ASSERT_GT (before.length(), 100);

    // The loaded preset saved again (no question), with the process unable to write files beyond
    // a few bytes.
    processor.parameterObjects[0]->setValueNotifyingHost (0.2f);
    {
        // The limit holds only for this scope. isActive is asserted so the test cannot pass where
        // no limit took effect.
        const ScopedFileSizeLimit limit (64);
        ASSERT_TRUE (limit.isActive());
        // The name and genre match the loaded preset, so the save goes straight to writing without
        // asking.
        saveAs ("Old", "House", "Bass");
    }

    EXPECT_TRUE (boxes.questions.empty());
    ASSERT_EQ (boxes.warnings.size(), 1u);
    EXPECT_EQ (boxes.warnings[0].title, "Save failed");
    // The message names the preset folder, not the file.
    EXPECT_EQ (boxes.warnings[0].message, "Could not write to " + folder.getFullPathName());
    // The old content survives the failed write, and there is still exactly one .svpreset file.
    EXPECT_EQ (file.loadFileAsString(), before);
    EXPECT_EQ (presetFiles().size(), 1);
}

TEST_F (SaveDialogTest, ReplacingAnotherPresetsFileIsAskedFirst)
{
    saveAs ("Keep", "House", "Bass");
    const auto file = folder.getChildFile ("House/Keep.svpreset");
    const auto original = file.loadFileAsString();
    EXPECT_TRUE (boxes.questions.empty()) << "a new file asks nothing";

    // Re-saving the loaded preset asks nothing either.
    saveAs ("Keep", "House", "Stab");
    EXPECT_TRUE (boxes.questions.empty());
    EXPECT_EQ (juce::JSON::parse (file)["category"].toString(), "Stab");

    // Another sound loaded: the same name and genre would replace another preset's file.
    ASSERT_TRUE (processor.loadLibraryPreset (0));
    // Preset 0 is now loaded, so "Keep" in House is another preset's file and must be asked about.
    saveAs ("Keep", "House", "Pad");
    ASSERT_EQ (boxes.questions.size(), 1u);
    const auto& question = boxes.questions[0];
    EXPECT_EQ (question.title, "Replace preset?");
    EXPECT_EQ (question.message, "\"Keep\" already exists in House.");
    EXPECT_EQ (question.yes, "Replace");
    EXPECT_EQ (question.no, "Cancel");
    EXPECT_EQ (juce::JSON::parse (file)["category"].toString(), "Stab") << "nothing written before the answer";

    // Declining leaves the file as it was and the processor still on preset 0.
    boxes.answer (false);
    EXPECT_EQ (juce::JSON::parse (file)["category"].toString(), "Stab");
    EXPECT_EQ (processor.currentPresetIndex, 0);

    saveAs ("Keep", "House", "Pad");
    ASSERT_EQ (boxes.questions.size(), 1u);
    // Accepting writes the new category and moves the processor to the library entry for that
    // file.
    boxes.answer (true);
    EXPECT_EQ (juce::JSON::parse (file)["category"].toString(), "Pad");
    EXPECT_EQ (processor.presetLibrary.presets[(size_t) processor.currentPresetIndex].file, file);
    EXPECT_TRUE (boxes.warnings.empty());
    EXPECT_NE (file.loadFileAsString(), original);

    // An empty genre asks about the folder "User".
    saveAs ("Loose", "", "Pad");
    ASSERT_TRUE (processor.loadLibraryPreset (1));
    saveAs ("Loose", "  ", "Pad");
    ASSERT_EQ (boxes.questions.size(), 1u);
    EXPECT_EQ (boxes.questions[0].message, "\"Loose\" already exists in User.");
    boxes.answer (false);
}

TEST_F (SaveDialogTest, AnswersAfterTheViewIsGoneDoNothing)
{
    view->showSaveDialog();
    ASSERT_NE (boxes.window, nullptr);
    // The view is destroyed while the dialog is still open, so pressing Save afterwards must write
    // nothing.
    view.reset();
    boxes.finish (1);
    EXPECT_TRUE (presetFiles().isEmpty());

    // A question still open when the view goes.
    view = std::make_unique<ui::MainView> (processor);
    // The "Twice" file is saved first so the next save collides with it. The later Replace answer
    // comes after the view is gone and must leave the category at "Bass".
    saveAs ("Twice", "House", "Bass");
    ASSERT_TRUE (processor.loadLibraryPreset (0));
    saveAs ("Twice", "House", "Lead");
    ASSERT_EQ (boxes.questions.size(), 1u);
    view.reset();
    boxes.answer (true);
    EXPECT_EQ (juce::JSON::parse (folder.getChildFile ("House/Twice.svpreset"))["category"].toString(), "Bass");
}
} // namespace
