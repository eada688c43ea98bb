#include "core/ModSource.h"
#include "processor/SylvorProcessor.h"
#include "ui/browser/GenerateMenu.h"
#include "ui/browser/SaveDialog.h"
#include "ui/controls/Knob.h"
#include "ui/controls/KnobAmountItem.h"
#include "ui/look/NeonLookAndFeel.h"
#include "ui/look/Palette.h"
#include "ui/pages/WavetableEditor.h"
#include "tests/support/MessageLoopWait.h"
#include "tests/ui/controls/KnobFixture.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/MessagePump.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/Screenshots.h"
#include "tests/ui/support/TestDisplay.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <cmath>

namespace
{
// Every window of its own that the app opens (menus, alerts, the save dialog, file choosers, the
// audio settings) in the look the editor makes the application's default, painted at scale 1 and
// 2 for looking at, and probed for the framework's own slate-blue look.
struct NeonWindows : uitest::KnobFixture
{
    // Stands in for the desktop: menus and dialogs open inside it instead of in windows.
    struct Stage : juce::Component
    {
        Stage() { setBounds (0, 0, 900, 700); }
        void paint (juce::Graphics& g) override { g.fillAll (ui::Palette::background); }
    };

    NeonWindows()
    {
        uitest::ensureDisplay();
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    }

    ~NeonWindows() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        uitest::pumpMessages (20);
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    // Pixels exactly in the framework's dark scheme (window, widget and highlight colours) or in
    // its warning icon's red, which the framework fills whole areas with and the neon look never
    // uses (an edge of anti-aliased text may pass through one now and then).
    static int frameworkPixels (const juce::Image& image)
    {
        const juce::Colour frameworkColours[] = { juce::Colour (0xFF323E44), juce::Colour (0xFF263238), juce::Colour (0xFF42A2C8),
                                                  juce::Colour (0xFF263238).overlaidWith (juce::Colour (0x66FF2A00)) };
        int count = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                for (const auto colour : frameworkColours)
                    if (uitest::channelDistance (image.getPixelAt (x, y).withAlpha (1.0f), colour) <= 1)
                        ++count;
        return count;
    }

    // Saves the component at scale 1 and 2 and returns the scale-1 picture.
    static juce::Image shoot (juce::Component& component, const juce::String& name)
    {
        juce::Image first;
        for (const float scale : { 1.0f, 2.0f })
        {
            const auto image = uitest::paintComponent (component, scale, false);
            EXPECT_TRUE (uitest::saveScreenshot (image, name + (scale == 1.0f ? "_1x" : "_2x")).existsAsFile()) << name;
            EXPECT_LT (frameworkPixels (image), image.getWidth() * image.getHeight() / 500) << name << " at " << scale;
            if (scale == 1.0f)
                first = image;
        }
        return first;
    }

    // Opens the menu on the stage below the target and returns its window.
    static juce::Component* openMenu (juce::PopupMenu menu, juce::Component& target, Stage& stage)
    {
        menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&target).withParentComponent (&stage));
        auto* window = stage.getChildComponent (stage.getNumChildComponents() - 1);
        return window != &target ? window : nullptr;
    }

    static std::vector<juce::TextButton*> buttonsOf (juce::Component& window)
    {
        std::vector<juce::TextButton*> buttons;
        for (auto* child : window.getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                buttons.push_back (button);
        return buttons;
    }

    // An alert box exactly as the framework builds it for a message box or a question.
    std::unique_ptr<juce::AlertWindow> alert (const juce::String& title, const juce::String& message, const juce::String& yes,
                                              const juce::String& no = {})
    {
        std::unique_ptr<juce::AlertWindow> window (lookAndFeel.createAlertWindow (title, message, yes, no, {},
                                                                                   juce::MessageBoxIconType::WarningIcon,
                                                                                   no.isEmpty() ? 1 : 2, nullptr));
        return window;
    }
};

TEST_F (NeonWindows, KnobMenuWithItsAmountRowsAsNeonBars)
{
    Stage stage;
    auto knob = makeKnob ("flt_cutoff", 68, 80);
    stage.addAndMakeVisible (*knob);
    knob->setTopLeftPosition (100, 60);
    routeAndRefresh (*knob, 0, modLfo1, "flt_cutoff", 0.45f);
    routeAndRefresh (*knob, 1, modMacro2, "flt_cutoff", -0.3f);

    auto* menu = openMenu (knob->buildContextMenu(), *knob, stage);
    ASSERT_NE (menu, nullptr);
    EXPECT_NE (dynamic_cast<ui::NeonLookAndFeel*> (&menu->getLookAndFeel()), nullptr);
    const auto image = shoot (*menu, "window_knob_menu");

    // The amount rows: a neon bar (cyan right of the centre for +45 %, magenta left of it for
    // -30 %) with the centre tick, not the framework's slider.
    std::vector<ui::Knob::AmountItem*> rows;
    std::function<void (juce::Component&)> find = [&] (juce::Component& c)
    {
        if (auto* row = dynamic_cast<ui::Knob::AmountItem*> (&c))
            rows.push_back (row);
        for (auto* child : c.getChildren())
            find (*child);
    };
    find (*menu);
    ASSERT_EQ (rows.size(), 2u);
    for (auto* row : rows)
    {
        const auto bar = menu->getLocalArea (&row->getSlider(), row->getSlider().getLocalBounds());
        const bool positive = row->getSlider().getValue() > 0.0;
        const auto side = positive ? bar.withTrimmedLeft (bar.getWidth() / 2 + 4).withWidth (bar.getWidth() / 5)
                                   : bar.withTrimmedRight (bar.getWidth() / 2 + 4).withTrimmedLeft (bar.getWidth() / 2 - 4 - bar.getWidth() / 8);
        const auto expected = positive ? ui::Palette::cyan : ui::Palette::magenta;
        EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, side, expected), expected, 60)) << row->getSource();
    }
    juce::PopupMenu::dismissAllActiveMenus();
}

TEST_F (NeonWindows, MenusOfTheEditorAndTheWrapper)
{
    Stage stage;
    juce::TextButton target ("Morph Fill");
    target.setBounds (600, 40, 132, 26);
    stage.addAndMakeVisible (target);

    SylvorProcessor& p = processor;
    ui::WavetableEditor editor (p);
    editor.setLookAndFeel (&lookAndFeel);
    const std::pair<juce::PopupMenu, const char*> menus[] = {
        { editor.buildMorphMenu(), "window_morph_fill_menu" },
        { ui::buildGenerateMenu ("Acid", "Bass"), "window_generate_menu" },
        // The wrapper's Options menu, item for item: it takes the default look.
        { [] {
              juce::PopupMenu m;
              m.addItem (1, "Audio/MIDI Settings...");
              m.addSeparator();
              m.addItem (2, "Save current state...");
              m.addItem (3, "Load a saved state...");
              m.addSeparator();
              m.addItem (4, "Reset to default state");
              return m;
          }(),
          "window_options_menu" },
    };
    for (const auto& [menu, name] : menus)
    {
        auto* window = openMenu (menu, target, stage);
        ASSERT_NE (window, nullptr) << name;
        const auto image = shoot (*window, name);
        // The neon menu: its dark fill inside a cyan rim.
        EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (image, image.getWidth() / 2, image.getHeight() - 3),
                                         ui::KitColours::popupFill.withAlpha (1.0f), 12))
            << name;
        juce::PopupMenu::dismissAllActiveMenus();
        uitest::pumpMessages (10);
    }
    editor.setLookAndFeel (nullptr);

    // A combo box's list is a menu too, opened with the options the look gives it.
    juce::ComboBox box;
    box.addItemList ({ "Poly", "Mono", "Legato" }, 1);
    box.setSelectedId (2);
    box.setBounds (300, 200, 110, 24);
    stage.addAndMakeVisible (box);
    juce::Label label;
    auto* root = box.getRootMenu();
    ASSERT_NE (root, nullptr);
    juce::PopupMenu items (*root);
    for (juce::PopupMenu::MenuItemIterator it (items); it.next();)
        it.getItem().isTicked = it.getItem().itemID == box.getSelectedId();
    items.showMenuAsync (lookAndFeel.getOptionsForComboBoxPopupMenu (box, label).withParentComponent (&stage));
    auto* window = stage.getChildComponent (stage.getNumChildComponents() - 1);
    ASSERT_NE (window, &box);
    shoot (*window, "window_combo_menu");
    juce::PopupMenu::dismissAllActiveMenus();
}

TEST_F (NeonWindows, AlertsDrawTheirIconWholeInsideAPanel)
{
    const auto folder = PresetLibrary::getPresetFolder().getFullPathName();
    const std::tuple<juce::String, juce::String, juce::String, juce::String, const char*> alerts[] = {
        { "Replace preset?", "\"Acid Sunrise\" already exists in 90s Rave.", "Replace", "Cancel", "alert_replace_preset" },
        { "Save failed", "Could not write to " + folder, "OK", {}, "alert_save_failed" },
        { "Import failed", "The file holds no audio that can be read.", "OK", {}, "alert_import_failed" },
        { "Export failed", "Could not write to " + folder + "/Basic Shapes (edit).wav", "OK", {}, "alert_export_failed" },
    };
    for (const auto& [title, message, yes, no, name] : alerts)
    {
        auto window = alert (title, message, yes, no);
        ASSERT_NE (window, nullptr);
        const auto image = shoot (*window, name);
        const int w = image.getWidth(), h = image.getHeight();

        // The warning triangle's glow lies whole inside its column, clear of every edge.
        juce::Rectangle<int> icon;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < 80; ++x)
                if (const auto c = image.getPixelAt (x, y); c.getRed() > 200 && c.getBlue() > 150 && c.getGreen() < 140
                                                             && x > 14 && y > 14 && y < h - 14)
                    icon = icon.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : icon.getUnion ({ x, y, 1, 1 });
        EXPECT_FALSE (icon.isEmpty()) << name;
        EXPECT_GT (icon.getY(), 20) << name;
        EXPECT_GT (icon.getX(), 14) << name;
        EXPECT_LT (icon.getRight(), 76) << name;

        // The title reads in the palette's text colour; the window is the editor's dark.
        EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, { 80, 28, w - 100, 20 }, ui::Palette::text), ui::Palette::text, 24)) << name;
        EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (image, w / 2, h / 2 + 4), ui::Palette::background, 30)) << name;

        // Every button's text is whole and readable.
        const auto buttons = buttonsOf (*window);
        EXPECT_EQ ((int) buttons.size(), window->getNumButtons()) << name;
        for (auto* button : buttons)
        {
            const auto area = button->getBounds();
            EXPECT_TRUE (window->getLocalBounds().contains (area)) << name;
            EXPECT_TRUE (uitest::colourNear (uitest::brightestIn (image, area), ui::Palette::text, 40)) << name << " " << button->getButtonText();
        }
    }
}

TEST_F (NeonWindows, SaveDialogFieldsAndButtonsInTheLook)
{
    PresetInfo info;
    info.name = "Acid Sunrise";
    info.genre = "90s Rave";
    info.category = "Bass";
    auto dialog = ui::createSaveDialog (info, PresetLibrary::getPresetFolder());
    const auto image = shoot (*dialog, "window_save_dialog");
    // The name field: the field fill with the name in the text colour.
    auto* name = dialog->getTextEditor ("name");
    ASSERT_NE (name, nullptr);
    EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (image, name->getRight() - 6, name->getBottom() - 6), ui::KitColours::fieldFill, 16));
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, name->getBounds(), ui::Palette::text), ui::Palette::text, 30));
    const auto buttons = buttonsOf (*dialog);
    ASSERT_EQ (buttons.size(), 2u);
    for (auto* button : buttons)
        EXPECT_TRUE (uitest::colourNear (uitest::brightestIn (image, button->getBounds()), ui::Palette::text, 40)) << button->getButtonText();
}

// The framework's own file chooser (the app asks for it, and the wrapper falls back on it when the
// system has none): a dialog box around a file browser, opening and saving, with the question it
// asks before overwriting.
TEST_F (NeonWindows, FileChoosersInTheLook)
{
    const auto folder = juce::File::createTempFile ("chooser");
    ASSERT_TRUE (folder.createDirectory());
    folder.getChildFile ("Saw Stack.wav").replaceWithText ("x");
    folder.getChildFile ("Bell Frames.wav").replaceWithText ("x");
    folder.getChildFile ("Drafts").createDirectory();

    const std::tuple<int, const char*, const char*, juce::File> choosers[] = {
        { juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles, "Import wavetable or sample",
          "window_import_chooser", folder },
        { juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
              | juce::FileBrowserComponent::warnAboutOverwriting,
          "Export wavetable", "window_export_chooser", folder.getChildFile ("Saw Stack.wav") },
    };
    for (const auto& [flags, title, name, start] : choosers)
    {
        Stage stage;
        juce::WildcardFileFilter filter ("*.wav;*.aif;*.aiff;*.flac", "*", {});
        juce::FileBrowserComponent browser (flags, start, &filter, nullptr);
        juce::FileChooserDialogBox box (title, {}, browser, false, browser.findColour (juce::AlertWindow::backgroundColourId), &stage);
        box.setBounds (0, 0, 620, 460);
        box.setVisible (true);
        // The browser reads its folder on a thread of its own: the picture waits for its three
        // entries (the two files the filter lets through and the folder).
        juce::ListBox* list = nullptr;
        for (auto* child : browser.getChildren())
            if (auto* files = dynamic_cast<juce::FileListComponent*> (child))
                list = files;
        ASSERT_NE (list, nullptr);
        EXPECT_TRUE (runMessagesUntil ([&] { return list->getModel()->getNumRows() == 3; })) << name;
        uitest::pumpMessages (20);
        const auto image = shoot (box, name);
        EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (image, 6, image.getHeight() - 6), ui::Palette::background, 30)) << name;
        EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, { 10, 30, 600, 400 }, ui::Palette::text), ui::Palette::text, 30)) << name;
    }

    auto overwrite = alert ("File already exists", "There's already a file called: Saw Stack.wav\n\nAre you sure you want to overwrite it?",
                            "Overwrite", "Cancel");
    shoot (*overwrite, "alert_overwrite");
    folder.deleteRecursively();
}

// The wrapper's "Audio/MIDI Settings" window: the framework's device selector on the window
// background, as the wrapper builds it for a stereo instrument with MIDI input.
TEST_F (NeonWindows, AudioSettingsInTheLook)
{
    juce::AudioDeviceManager devices;
    struct Settings : juce::Component
    {
        explicit Settings (juce::AudioDeviceManager& manager) : selector (manager, 0, 0, 0, 2, true, false, true, false)
        {
            setOpaque (true);
            addAndMakeVisible (selector);
            setSize (500, 450);
        }
        void paint (juce::Graphics& g) override { g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId)); }
        void resized() override { selector.setBounds (getLocalBounds()); }
        juce::AudioDeviceSelectorComponent selector;
    } settings (devices);
    uitest::pumpMessages (50);
    const auto image = shoot (settings, "window_audio_settings");
    EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (image, 4, image.getHeight() - 4), ui::Palette::background, 8));
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, image.getBounds(), ui::Palette::text), ui::Palette::text, 30));
}
} // namespace
